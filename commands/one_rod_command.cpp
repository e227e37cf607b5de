// soilohms one-rod: menu D, the soil resistivity from the measured resistance of one rod.
#include "commands/command_list.h"
#include "commands/engine/command_description.h"
#include "formulas/dwight_rod.h"
#include "formulas/one_rod.h"

namespace {

// Widths and decimals as the screen echoes and shows each value.
constexpr InputOption kInputs[] = {
    {"length",
     "L",
     Quantity::kMetres,
     {"length_m", ColumnType::kNumber, 2, 1, "Length of the rod"},
     "the length (depth) of the rod"},
    {"diameter",
     "D",
     Quantity::kMillimetres,
     {"diameter_mm", ColumnType::kNumber, 2, 1, "Diameter of the rod"},
     "the diameter of the rod"},
    {"resistance",
     "R",
     Quantity::kOhms,
     {"resistance_ohm", ColumnType::kNumber, 2, 1, "Measured resistance"},
     "the measured resistance of the rod to earth"},
};

constexpr Column kResults[] = {
    {"resistivity_ohm_m", ColumnType::kNumber, 3, 1, "Soil resistivity", "Ω·m"}};

// The screen's steps in its order: x, the logarithm, then the resistivity.
void Compute(const double* inputs, RowOutcome* outcome) {
  const double length = inputs[0], diameter = inputs[1], resistance = inputs[2];
  const double logarithm = RodLogarithm(RodLengthOverRadius(length, diameter));
  outcome->Produce(OneRodResistivity(length, resistance, logarithm));
}

void ComputeByDwight(const double* inputs, RowOutcome* outcome) {
  const double length = inputs[0], diameter = inputs[1], resistance = inputs[2];
  outcome->Produce(DwightRodResistivity(length, resistance, DwightRodTerm(length, diameter)));
}

constexpr Method kMethods[] = {
    {"screen", "P = 2 pi L R / ln(x + sqrt(x^2 + 1)), x = 2000 L / D  (the screen's)", Compute},
    {"dwight", "P = 2 pi L R / (ln(8000 L / D) - 1)  (Dwight's rod, turned round)",
     ComputeByDwight},
};

}  // namespace

constexpr CalculatorCommand kOneRodCommand{
    "one-rod",
    "Soil resistivity near a rod whose resistance to earth is known (menu D).",
    "--length 1.5 --diameter 16 --resistance 50",
    kInputs,
    kResults,
    {},
    kMethods,
};
