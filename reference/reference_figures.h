// The figures of the two reference tables, typical soils of various terrains and the
// resistivities of materials, once: the screens build their pages from these rows and the
// commands their rows.
#pragma once

#include <string_view>

struct TerrainRow {
  std::string_view terrain;
  double resistivity;                 // ohm-metres; for a lower bound the bound itself
  std::string_view resistivityShown;  // as the page writes it
  int permittivity;                   // relative to air
  bool lowerBound = false;            // the page gives "> figure"; the terrain says "more than"
};

struct MaterialRow {
  std::string_view material;
  double resistivity;                 // ohm-metres at 20 C
  std::string_view resistivityShown;  // as the page writes it
};

// What the terrain of a lower bound says after the name the page gives it.
inline constexpr std::string_view kLowerBoundRemark = " (more than 20,000)";

inline constexpr TerrainRow kTerrainRows[] = {
    {"Freshwater lakes, unpolluted", 1000, "1000", 80},
    {"Sea water, away from river estuaries", 0.22, "0.22", 81},
    {"Agicultural plains, streams, richest loam soil", 30, "30", 20},
    {"Pastoral, low hills, fertile soil", 80, "80", 15},
    {"Flat, marshy, densely wooded in places", 130, "130", 13},
    {"Pastoral, medium hills with forestation", 170, "170", 12},
    {"Pastoral, heavy clay soils, hills", 250, "250", 12},
    {"Rocky soil, steep forested hills, streams", 500, "500", 10},
    {"Rocky, sandy, some rainfall, some vegetation", 500, "500", 8},
    {"Low-rise city suburbs, built-up areas, parks", 1000, "1,000", 6},
    {"High-rise city centres, industrial areas", 3000, "3,000", 4},
    {"Sand deserts, arid, no vegetation (more than 20,000)", 20000, "> 20,000", 3, true},
};

inline constexpr MaterialRow kMaterialRows[] = {
    {"Silver", 1.63e-8, "1.63 x 10^-8"},
    {"Copper, annealed", 1.72e-8, "1.72 x 10^-8"},
    {"Copper, hard drawn", 1.77e-8, "1.77 x 10^-8"},
    {"Gold, pure", 2.44e-8, "2.44 x 10^-8"},
    {"Aluminium", 2.82e-8, "2.82 x 10^-8"},
    {"Zinc", 5.68e-8, "5.68 x 10^-8"},
    {"Brass", 7.14e-8, "7.14 x 10^-8"},
    {"Iron, pure", 1.00e-7, "1.00 x 10^-7"},
    {"Tin", 1.15e-7, "1.15 x 10^-7"},
    {"Lead", 2.20e-7, "2.20 x 10^-7"},
    {"Steel, structural", 3.00e-7, "3.00 x 10^-7"},
    {"Constantan", 4.90e-7, "4.90 x 10^-7"},
    {"Mercury", 9.62e-7, "9.62 x 10^-7"},
    {"Carbon", 3.00e-5, "3.00 x 10^-5"},
    {"Sea water", 0.22, "0.22"},
};
