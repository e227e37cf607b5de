// soilohms materials: table C, the resistivity of fifteen materials at 20 C.
#include "commands/command_list.h"
#include "commands/engine/command_description.h"
#include "reference/reference_figures.h"

namespace {

constexpr Column kColumns[] = {{"material", ColumnType::kText, 18, 0},
                               {"resistivity_ohm_m", ColumnType::kNumber, 0, 0}};

std::size_t RowCount() {
  return std::size(kMaterialRows);
}

// In a table the resistivity stands as the page writes it ("1.63 x 10^-8").
void Fill(std::size_t row, RowCell* cells) {
  const MaterialRow& material = kMaterialRows[row];
  cells[0] = {0, material.material};
  cells[1] = {material.resistivity, material.resistivityShown};
}

}  // namespace

constexpr ReferenceCommand kMaterialsCommand{
    "materials", "Resistivities of various materials at 20 C (table C).", kColumns, RowCount, Fill};
