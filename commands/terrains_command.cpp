// soilohms terrains: table B, the average resistivity and permittivity of twelve terrains.
#include "commands/command_list.h"
#include "commands/engine/command_description.h"
#include "reference/reference_figures.h"

namespace {

// In CSV and JSON lower_bound says what "> 20,000" says in a table, where it is left out.
constexpr Column kColumns[] = {{"terrain", ColumnType::kText, 52, 0},
                               {"resistivity_ohm_m", ColumnType::kNumber, 0, 0},
                               {"permittivity", ColumnType::kNumber, 0, 0},
                               {"lower_bound", ColumnType::kFlag, 5, 0}};
constexpr std::size_t kTableColumns = 3;

std::size_t RowCount() {
  return std::size(kTerrainRows);
}

// In a table the resistivity stands as the page writes it ("1,000", "> 20,000").
void Fill(std::size_t row, RowCell* cells) {
  const TerrainRow& terrain = kTerrainRows[row];
  cells[0] = {0, terrain.terrain};
  cells[1] = {terrain.resistivity, terrain.resistivityShown};
  cells[2] = {static_cast<double>(terrain.permittivity), {}};
  cells[3] = {0, terrain.lowerBound ? "true" : "false"};
}

}  // namespace

constexpr ReferenceCommand kTerrainsCommand{
    "terrains",
    "Typical soil of various terrains (table B): average resistivity in ohm-metres\n"
    "over large distances, and permittivity relative to air. For sand deserts the\n"
    "figure is a lower bound: resistivity_ohm_m holds 20000, the terrain says\n"
    "\"more than 20,000\", and lower_bound is true (false for the others; CSV and\n"
    "JSON only: a table shows \"> 20,000\" in its place).",
    kColumns,
    RowCount,
    Fill,
    kTableColumns};
