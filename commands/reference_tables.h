// The figures of tables B and C (the terrain and material pages) as data, for the
// commands. A test reads each page line back against its row.
#pragma once

#include <span>
#include <string_view>

struct TerrainRow {
  std::string_view terrain;
  double resistivity;                 // ohm-metres; for a lower bound the bound itself
  std::string_view resistivityShown;  // as the page writes it
  double permittivity;
  bool lowerBound = false;  // the page gives "> figure"; the terrain text says "more than"
};

struct MaterialRow {
  std::string_view material;
  double resistivity;                 // ohm-metres at 20 C
  std::string_view resistivityShown;  // as the page writes it
};

std::span<const TerrainRow> TerrainRows();
std::span<const MaterialRow> MaterialRows();

// What the terrain text adds to the page's name for a lower bound.
constexpr std::string_view kLowerBoundRemark = " (more than 20,000)";
