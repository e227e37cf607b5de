// soilohms three-rod: menu F, the soil resistivity from readings between three rods.
#include "commands/command_list.h"
#include "commands/common_inputs.h"
#include "commands/engine/command_description.h"
#include "formulas/three_rod_steps.h"

namespace {

constexpr Column Ohms(const char* name, const char* words, const char* symbol = nullptr) {
  return {name, ColumnType::kNumber, 2, 1, words, symbol};
}

constexpr InputOption kInputs[] = {
    kEachRodLengthInput,
    kEachRodDiameterInput,
    {"leads", "T", Quantity::kOhms, Ohms("leads_ohm", "Resistance of the leads"),
     "the loop resistance of the test leads"},
    {"ab", "X", Quantity::kOhms, Ohms("ab_ohm", "Resistance from A to B"),
     "the resistance measured between rods A and B"},
    {"ac", "Y", Quantity::kOhms, Ohms("ac_ohm", "Resistance from A to C"),
     "the resistance measured between rods A and C"},
    {"bc", "Z", Quantity::kOhms, Ohms("bc_ohm", "Resistance from B to C"),
     "the resistance measured between rods B and C"},
};

constexpr Column kResults[] = {
    Ohms("rod_a_ohm", "Rod A", "Ω"),
    Ohms("rod_b_ohm", "Rod B", "Ω"),
    Ohms("rod_c_ohm", "Rod C", "Ω"),
    {"resistivity_ohm_m", ColumnType::kNumber, 2, 1, "Soil resistivity", "Ω·m"}};

constexpr const char* kWarnings[] = {
    "a rod comes out with a negative resistance; check the readings and the test leads",
};

// The screen's steps, written once beside the screen's own use of them: rods A, B and C,
// then the rod factor (not a column) and the resistivity.
void Compute(const double* inputs, RowOutcome* outcome) {
  const StepFigures results =
      ThreeRodSteps(inputs[0], inputs[1], inputs[2], inputs[3], inputs[4], inputs[5]);
  for (int i = 0; i < results.produced && i < 3; ++i) outcome->Produce(results.figures[i]);
  if (results.produced >= 3 &&
      (results.figures[0] < 0 || results.figures[1] < 0 || results.figures[2] < 0))
    outcome->Warn(0);
  if (results.produced >= 5) outcome->Produce(results.figures[4]);
  results.RaiseFault();
}

constexpr Method kMethods[] = {{"screen", "the screen's", Compute}};

}  // namespace

constexpr CalculatorCommand kThreeRodCommand{
    "three-rod",
    "Soil resistivity averaged over a site, from the resistances measured between\n"
    "each pair of three equal rods (menu F).",
    "--length 2 --diameter 16 --leads 0.6 --ab 95 --ac 120 --bc 135",
    kInputs,
    kResults,
    kWarnings,
    kMethods,
};
