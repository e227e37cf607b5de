#include "commands/program_records.h"

#include "calculators/calculator_screens.h"
#include "commands/command_list.h"
#include "info/info_screens.h"

namespace {

constexpr ProgramRecord kRecords[] = {
    {.menuLetter = 'A',
     .menuText = "Simple methods of measuring resistance between electrodes.",
     .screen = MeasuringNotesScreen},
    {.menuLetter = 'D',
     .menuText = "Calculate soil resistivity when resistance of one rod is known.",
     .screen = OneRodResistivityScreen,
     .purpose = "soil resistivity from the resistance of one rod",
     .calculator = &kOneRodCommand},
    {.menuLetter = 'F',
     .menuText = "The 3-rod method of measuring soil resistivity.",
     .screen = ThreeRodScreen,
     .purpose = "soil resistivity from readings between three rods",
     .calculator = &kThreeRodCommand},
    {.menuLetter = 'G',
     .menuText = "Resistance of buried plates and surface mats.",
     .screen = PlateScreen,
     .purpose = "resistance of a square plate or mat",
     .calculator = &kPlateCommand},
    {.menuLetter = 'H',
     .menuText = "Resistance of 1 rod, and arrays of 2, 3, 4 rods in parallel.",
     .screen = ParallelRodsScreen,
     .purpose = "resistance of one rod and of 2, 3 and 4 rods in parallel",
     .calculator = &kRodsCommand},
    {.menuLetter = 'I',
     .menuText = "Resistance of a system of shallow-buried radial wires.",
     .screen = RadialSystemScreen,
     .purpose = "resistance of a system of buried radial wires",
     .calculator = &kRadialsCommand},
    {.menuLetter = 'E',
     .menuText = "The 4-rod (Wenner) method of measuring soil resistivity.",
     .screen = WennerNoteScreen,
     .purpose = "soil resistivity from a four-pin (Wenner) reading",
     .calculator = &kWennerCommand},
    {.purpose = "soil of two layers fitted to the readings of a Wenner survey",
     .own = &kSurveyCommand},
    {.purpose = "an electrode's resistance from a traverse (IEEE Std 81)",
     .own = &kFallOfPotentialCommand},
    {.purpose = "a substation's ground grid: touch and step voltages (IEEE Std 80)",
     .own = &kGridCommand},
    {.menuLetter = 'B',
     .menuText = "Typical soil characteristics of various terrains.",
     .screen = TerrainTableScreen,
     .purpose = "resistivity and permittivity of various terrains",
     .reference = &kTerrainsCommand},
    {.menuLetter = 'C',
     .menuText = "Resistivities of various materials.",
     .screen = MaterialTableScreen,
     .purpose = "resistivities of various materials",
     .reference = &kMaterialsCommand},
    {.menuLetter = 'J',
     .menuText = "Note on behaviour of earth electrodes at radio frequencies.",
     .screen = RadioFrequencyNotesScreen},
};

}  // namespace

const char* ProgramRecord::CommandName() const {
  if (calculator != nullptr) return calculator->name;
  if (reference != nullptr) return reference->name;
  if (own != nullptr) return own->name;
  return nullptr;
}

std::span<const ProgramRecord> ProgramRecords() {
  return kRecords;
}

const ProgramRecord* FindCommandRecord(std::string_view name) {
  for (const ProgramRecord& record : kRecords)
    if (record.HasCommand() && name == record.CommandName()) return &record;
  return nullptr;
}
