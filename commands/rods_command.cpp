// soilohms rods: menu H, one rod and two, three and four equal rods in parallel.
#include "commands/command_list.h"
#include "commands/common_inputs.h"
#include "commands/engine/command_description.h"
#include "formulas/dwight_rod.h"
#include "formulas/layered_electrodes.h"
#include "formulas/parallel_rods_steps.h"
#include "formulas/rod_array.h"

namespace {

constexpr InputOption kInputs[] = {
    kSoilResistivityInput,
    kEachRodLengthInput,
    kEachRodDiameterInput,
    {"spacing",
     "S",
     Quantity::kMetres,
     {"spacing_m", ColumnType::kNumber, 3, 1, "Spacing between rods"},
     "the spacing between rods"},
};

constexpr Column kResults[] = {{"one_rod_ohm", ColumnType::kNumber, 2, 1, "One rod", "Ω"},
                               {"two_rods_ohm", ColumnType::kNumber, 2, 1, "Two rods", "Ω"},
                               {"three_rods_ohm", ColumnType::kNumber, 2, 1, "Three rods", "Ω"},
                               {"four_rods_ohm", ColumnType::kNumber, 2, 1, "Four rods", "Ω"}};

constexpr const char* kWarnings[] = {
    "rods spaced closer than their length; the formulas for two to four rods take them to be"
    " at least a rod's length apart",
};

// A resistance that is not above zero in soil that conducts is no figure at all: a rod
// so short that the formula's logarithm rounds to nothing (1 + x is 1), or one shorter
// than Dwight's formula holds for. Out of range rather than a zero or negative row.
void ProduceResistance(double resistivity, double resistance, RowOutcome* outcome) {
  if (resistivity > 0 && !(resistance > 0))
    RaiseArithmeticFault(kOutOfRange, __builtin_FILE(), __builtin_LINE());
  outcome->Produce(resistance);
}

// The screen's steps, written once beside the screen's own use of them.
void Compute(const double* inputs, RowOutcome* outcome) {
  const double resistivity = inputs[0], length = inputs[1], diameter = inputs[2];
  const double spacing = inputs[3];
  if (spacing < length) outcome->Warn(0);
  const StepFigures results = ParallelRodsSteps(resistivity, length, diameter, spacing);
  for (int i = 0; i < results.produced; ++i)
    ProduceResistance(resistivity, results.figures[i], outcome);
  results.RaiseFault();
}

// One rod by Dwight, the arrays by BS 7430 in the same arrangements as the screen's.
void ComputeByDwight(const double* inputs, RowOutcome* outcome) {
  const double resistivity = inputs[0], length = inputs[1], diameter = inputs[2];
  const double spacing = inputs[3];
  if (spacing < length) outcome->Warn(0);
  const double oneRod = DwightRodResistance(resistivity, length, DwightRodTerm(length, diameter));
  ProduceResistance(resistivity, oneRod, outcome);
  const double alpha = RodArrayAlpha(resistivity, oneRod, spacing);
  ProduceResistance(resistivity, RodArrayResistance(oneRod, 2, kTwoRodLambda, alpha), outcome);
  ProduceResistance(resistivity, RodArrayResistance(oneRod, 3, kTriangleLambda, alpha), outcome);
  ProduceResistance(resistivity, RodArrayResistance(oneRod, 4, kSquareLambda, alpha), outcome);
}

constexpr Method kMethods[] = {
    {"screen",
     "R1 = P / (2 pi L) ln(x + sqrt(x^2 + 1)), x = 2000 L / D;\n"
     "Rn = R1 / n (1 + c / ln(2000 L / D)), n = 2, 3, 4: c = a, 2a, 2a + b,\n"
     "a = ln(L / S + 1), b = ln(L / S / 1.4142 + 1)  (the screen's)",
     Compute},
    {"dwight",
     "R1 = P / (2 pi L) (ln(8000 L / D) - 1)  (Dwight);\n"
     "Rn = R1 / n (1 + k P / (2 pi R1 S)), k = 1, 2, 2 + 1/sqrt 2 (BS 7430)",
     ComputeByDwight},
};

constexpr TargetSearch kTarget{
    {"rods", ColumnType::kNumber, 0, 0, "Number of rods"},
    4,
    -1,
    "with 1 to 4 rods",
    "the least resistance is",
    "--target R answers, in place of the four results, with the fewest rods from 1 to 4 "
    "(one rod, then the line of two, the triangle, the square) whose resistance is at most "
    "R, that resistance and the resistance with one rod fewer. A target no number reaches "
    "leaves them empty, gives the least resistance, and ends with status 1.",
};

// In soil of two layers: the soil's three inputs in place of its resistivity.
constexpr InputOption kLayeredInputs[] = {
    kUpperResistivityInput, kLowerResistivityInput, kLayerDepthInput,
    kEachRodLengthInput,    kEachRodDiameterInput,  kInputs[3],
};

void ComputeLayered(const double* inputs, RowOutcome* outcome) {
  const TwoLayerSoil soil{inputs[0], inputs[1], inputs[2]};
  const double length = inputs[3], diameter = inputs[4], spacing = inputs[5];
  for (int rods = 1; rods <= 4; ++rods)
    ProduceResistance(soil.upper, LayeredRodsResistance(soil, length, diameter, spacing, rods),
                      outcome);
}

constexpr Method kLayeredMethods[] = {
    {"layered", kLayeredMethodFormula, ComputeLayered},
};

constexpr CalculatorCommand kLayeredRodsCommand{
    "rods",
    "Resistance to earth of one rod, and of two, three (a triangle) and four (a\n"
    "square) equal rods in parallel, in soil of two layers.",
    "--upper-resistivity 300 --lower-resistivity 50 --layer-depth 1.5 --length 3 "
    "--diameter 16 --spacing 3",
    kLayeredInputs,
    kResults,
    {},
    kLayeredMethods,
    &kTarget,
};

}  // namespace

constexpr CalculatorCommand kRodsCommand{
    "rods",
    "Resistance to earth of one rod, and of two, three (a triangle) and four (a\n"
    "square) equal rods in parallel (menu H).",
    "--resistivity 100 --length 2 --diameter 16 --spacing 4",
    kInputs,
    kResults,
    kWarnings,
    kMethods,
    &kTarget,
    &kLayeredRodsCommand,
};
