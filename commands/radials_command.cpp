// soilohms radials: menu I, a system of equal radial wires buried at a shallow depth.
#include "commands/command_list.h"
#include "commands/common_inputs.h"
#include "commands/engine/command_description.h"
#include "formulas/layered_electrodes.h"
#include "formulas/radial_system.h"

namespace {

// The sixteen counts of the radial screen.
const ValueSet kScreenCounts =
    ValueSet::List({1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 40, 50, 60, 70, 80}, Unit{});

const InputOption kInputs[] = {
    kSoilResistivityInput,
    {"length",
     "L",
     Quantity::kMetres,
     {"length_m", ColumnType::kNumber, 2, 1, "Length of each radial"},
     "the length of one radial wire"},
    {"diameter",
     "D",
     Quantity::kWireMillimetres,
     {"diameter_mm", ColumnType::kNumber, 2, 1, "Wire diameter"},
     "the diameter of the wire"},
    {"depth",
     "H",
     Quantity::kMillimetres,
     {"depth_mm", ColumnType::kNumber, 3, 0, "Depth of the wires"},
     "the depth of the wires below the surface"},
    {"count",
     "N",
     Quantity::kCount,
     {"count", ColumnType::kNumber, 0, 0, "Number of radials"},
     "the number of radials",
     &kScreenCounts,
     "1 to 8 and 10 to 80 by 10, as on the screen"},
};

constexpr Column kResults[] = {
    {"resistance_ohm", ColumnType::kNumber, 9, 1, "Radials", "Ω"},
    {"disk_ohm", ColumnType::kNumber, 3, 1, "Disk limit", "Ω", "resistance_ohm"}};

constexpr const char* kWarnings[] = {
    "the depth is not more than the wire diameter (the formula takes Depth > Wire diameter)",
    "the length is not more than 5 times the depth (the formula takes Length > 5 times Depth)",
};

void Compute(const double* inputs, RowOutcome* outcome) {
  const double resistivity = inputs[0], length = inputs[1], diameter = inputs[2];
  const double depth = inputs[3], count = inputs[4];
  if (!(depth > diameter)) outcome->Warn(0);
  if (!(length * 1000 > 5 * depth)) outcome->Warn(1);
  outcome->Produce(RadialResistance(resistivity, length, diameter, depth, count));
  outcome->Produce(SurfaceDiskResistance(resistivity, length));
}

constexpr Method kMethods[] = {{"screen", "the screen's", Compute}};

// Where --count is among the inputs: after the resistivity, or after the three inputs
// that take its place in soil of two layers.
constexpr int kCountInput = 4;
constexpr int kLayeredCountInput = kCountInput + 2;

constexpr TargetSearch kTarget{
    {"count", ColumnType::kNumber, 0, 0, "Number of radials"},
    static_cast<int>(kMostRadials),
    kCountInput,
    "at any count from 1 to 1000",
    "the resistance levels off at",
    "--target R answers, in place of the results, with the smallest count of radials from 1 "
    "to 1000 whose resistance is at most R, that resistance and the resistance with one "
    "radial fewer; --count is then not taken. A target no count reaches leaves them empty, "
    "gives the level the resistance falls to, and ends with status 1.",
};

// In soil of two layers: the soil's three inputs in place of its resistivity. The wires
// are taken as perfect conductors, and there is no disk to compare.
const InputOption kLayeredInputs[] = {
    kUpperResistivityInput,
    kLowerResistivityInput,
    kLayerDepthInput,
    kInputs[1],
    kInputs[2],
    kInputs[3],
    kInputs[4],
};

constexpr Column kLayeredResults[] = {kResults[0]};

// The segments' wires lie wholly in the ground, or the formula gives no figure.
constexpr const char* kLayeredWarnings[] = {
    "the depth is not more than half the wire diameter: the wire stands out of the ground, "
    "and has no figure",
};

void ComputeLayered(const double* inputs, RowOutcome* outcome) {
  const TwoLayerSoil soil{inputs[0], inputs[1], inputs[2]};
  const double length = inputs[3], diameter = inputs[4], depth = inputs[5];
  const auto count = static_cast<int>(inputs[6]);
  if (!(depth > diameter / 2)) outcome->Warn(0);
  outcome->Produce(LayeredRadialsResistance(soil, length, diameter, depth, count));
}

constexpr Method kLayeredMethods[] = {
    {"layered", kLayeredMethodFormula, ComputeLayered},
};

constexpr TargetSearch kLayeredTarget = {
    kTarget.count, kTarget.most, kLayeredCountInput, kTarget.range, kTarget.least, kTarget.help,
};

const CalculatorCommand kLayeredRadialsCommand{
    "radials",
    "Resistance to earth of a system of equal radial wires buried at a shallow depth\n"
    "and joined at the centre, in soil of two layers.",
    "--upper-resistivity 300 --lower-resistivity 50 --layer-depth 1.5 --length 10 "
    "--diameter 2 --depth 100",
    kLayeredInputs,
    kLayeredResults,
    kLayeredWarnings,
    kLayeredMethods,
    &kLayeredTarget,
};

}  // namespace

const CalculatorCommand kRadialsCommand{
    "radials",
    "Resistance to earth of a system of equal radial wires buried at a shallow depth\n"
    "and joined at the centre, and of a surface disk of the same radius (menu I).",
    "--resistivity 100 --length 10 --diameter 2 --depth 100",
    kInputs,
    kResults,
    kWarnings,
    kMethods,
    &kTarget,
    &kLayeredRadialsCommand,
};
