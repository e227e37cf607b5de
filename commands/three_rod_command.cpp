// soilohms three-rod: menu F, the soil resistivity from readings between three rods.
#include "commands/calculator_command.h"
#include "commands/command_list.h"
#include "commands/common_inputs.h"
#include "formulas/rod_factor.h"
#include "formulas/three_rod.h"

namespace {

constexpr Column Ohms(const char* name) {
  return {name, ColumnType::kNumber, 2, 1};
}

constexpr InputOption kInputs[] = {
    kEachRodLengthInput,
    kEachRodDiameterInput,
    {"leads", "T", Quantity::kOhms, Ohms("leads_ohm"), "the loop resistance of the test leads"},
    {"ab", "X", Quantity::kOhms, Ohms("ab_ohm"), "the resistance measured between rods A and B"},
    {"ac", "Y", Quantity::kOhms, Ohms("ac_ohm"), "the resistance measured between rods A and C"},
    {"bc", "Z", Quantity::kOhms, Ohms("bc_ohm"), "the resistance measured between rods B and C"},
};

constexpr Column kResults[] = {Ohms("rod_a_ohm"),
                               Ohms("rod_b_ohm"),
                               Ohms("rod_c_ohm"),
                               {"resistivity_ohm_m", ColumnType::kNumber, 2, 1}};

constexpr const char* kWarnings[] = {
    "a rod comes out with a negative resistance; check the readings and the test leads",
};

// The screen's steps in its order: rods A, B and C, then x, k and the resistivity.
void Compute(const double* inputs, RowOutcome* outcome) {
  const double length = inputs[0], diameter = inputs[1], leads = inputs[2];
  const double ab = inputs[3], ac = inputs[4], bc = inputs[5];
  const double rodA = RodOwnResistance(ab, ac, bc, leads);
  outcome->Produce(rodA);
  const double rodB = RodOwnResistance(ab, bc, ac, leads);
  outcome->Produce(rodB);
  const double rodC = RodOwnResistance(ac, bc, ab, leads);
  outcome->Produce(rodC);
  if (rodA < 0 || rodB < 0 || rodC < 0) outcome->Warn(0);
  const double rodFactor = ThreeRodFactor(RodLengthOverRadius(length, diameter), length);
  outcome->Produce(SiteResistivity(rodA, rodB, rodC, rodFactor));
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
