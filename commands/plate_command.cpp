// soilohms plate: menu G, a square plate or mat on the surface, upright, or deeply buried.
#include "commands/command_list.h"
#include "commands/command_spec.h"
#include "formulas/plate.h"

namespace {

constexpr InputOption kInputs[] = {
    {"resistivity",
     "P",
     Quantity::kOhmMetres,
     {"resistivity_ohm_m", ColumnType::kNumber, 2, 1},
     "the resistivity of the soil"},
    {"side",
     "S",
     Quantity::kMetres,
     {"side_m", ColumnType::kNumber, 2, 1},
     "the side of the square plate or mat"},
};

constexpr Column kResults[] = {{"surface_ohm", ColumnType::kNumber, 4, 1},
                               {"upright_ohm", ColumnType::kNumber, 4, 1},
                               {"deep_ohm", ColumnType::kNumber, 4, 1}};

// The screen's three lines in their order.
void Compute(const double* inputs, RowOutcome* outcome) {
  for (double situation : {kPlateOnSurface, kPlateUprightAtSurface, kPlateDeeplyBuried})
    outcome->Produce(PlateResistance(inputs[0], inputs[1], situation));
}

constexpr CalculatorCommand kCommand{
    "plate",
    "Resistance to earth of a square plate or mat: laid on the surface, buried\n"
    "upright with its top edge at the surface, and very deeply buried (menu G).",
    "--resistivity 100 --side 0.5",
    kInputs,
    kResults,
    {},
    Compute,
};

}  // namespace

int RunPlateCommand(int argc, char** argv, const CommandStreams& streams) {
  return RunCalculatorCommand(kCommand, argc, argv, streams);
}
