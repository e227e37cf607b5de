// soilohms three-rod: menu F, the soil resistivity from readings between three rods.
#include "commands/calculator_command.h"
#include "commands/command_list.h"
#include "commands/common_inputs.h"
#include "formulas/rod_factor.h"
#include "formulas/three_rod.h"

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
