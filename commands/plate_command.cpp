// soilohms plate: menu G, a square plate or mat on the surface, upright, or deeply buried.
#include "commands/command_list.h"
#include "commands/common_inputs.h"
#include "commands/engine/command_description.h"
#include "formulas/checked_math.h"
#include "formulas/disk_plate.h"
#include "formulas/plate.h"

namespace {

constexpr InputOption kInputs[] = {
    kSoilResistivityInput,
    {"side",
     "S",
     Quantity::kMetres,
     {"side_m", ColumnType::kNumber, 2, 1, "Side of the plate"},
     "the side of the square plate or mat"},
};

constexpr Column kResults[] = {{"surface_ohm", ColumnType::kNumber, 4, 1, "On the surface", "Ω"},
                               {"upright_ohm", ColumnType::kNumber, 4, 1, "Upright", "Ω"},
                               {"deep_ohm", ColumnType::kNumber, 4, 1, "Deeply buried", "Ω"}};

// The screen's three lines in their order.
void Compute(const double* inputs, RowOutcome* outcome) {
  for (double situation : {kPlateOnSurface, kPlateUprightAtSurface, kPlateDeeplyBuried})
    outcome->Produce(PlateResistance(inputs[0], inputs[1], situation));
}

// The disk of equal area under the same three situations; upright, the plate's centre is
// half a side deep.
void ComputeAsDisk(const double* inputs, RowOutcome* outcome) {
  const double resistivity = inputs[0], side = inputs[1];
  const double radius = EqualAreaDiskRadius(side);
  outcome->Produce(SurfaceDiskPlateResistance(resistivity, radius));
  outcome->Produce(UprightDiskPlateResistance(resistivity, radius, Divide(side, 2)));
  outcome->Produce(DeepDiskPlateResistance(resistivity, radius));
}

constexpr Method kMethods[] = {
    {"screen", "P / S divided by 1.7725, 2.557 and 3.545  (the screen's)", Compute},
    {"disk",
     "the disk of equal area, r = S / sqrt(pi), after Laurent: P / (4r),\n"
     "P / (8r) (1 + r / (2.5h + r)) with h = S / 2, and P / (8r)",
     ComputeAsDisk},
};

}  // namespace

constexpr CalculatorCommand kPlateCommand{
    "plate",
    "Resistance to earth of a square plate or mat: laid on the surface, buried\n"
    "upright with its top edge at the surface, and very deeply buried (menu G).",
    "--resistivity 100 --side 0.5",
    kInputs,
    kResults,
    {},
    kMethods,
};
