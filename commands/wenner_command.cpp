// soilohms wenner: the four-pin reading of menu E's note turned into soil resistivity.
#include "commands/command_list.h"
#include "commands/engine/command_description.h"
#include "formulas/wenner.h"

namespace {

const ValueSet kPinsAtTheSurface = ValueSet::List({0}, Unit{});

const InputOption kInputs[] = {
    {"spacing",
     "A",
     Quantity::kMetres,
     {"spacing_m", ColumnType::kNumber, 0, 2, "Pin spacing"},
     "the spacing between neighbouring pins"},
    {"resistance",
     "R",
     Quantity::kOhms,
     {"resistance_ohm", ColumnType::kNumber, 0, 2, "Measured resistance"},
     "the resistance read between the inner pins (their voltage over the current)"},
    {"pin-depth",
     "B",
     Quantity::kMetres,
     {"pin_depth_m", ColumnType::kNumber, 0, 2, "Pin depth"},
     "the depth the pins are driven to",
     &kPinsAtTheSurface,
     "0, pins at the surface"},
};

constexpr Column kResults[] = {
    {"resistivity_ohm_m", ColumnType::kNumber, 0, 1, "Soil resistivity", "Ω·m"}};

void Compute(const double* inputs, RowOutcome* outcome) {
  outcome->Produce(WennerReadingResistivity(inputs[0], inputs[1], inputs[2]));
}

constexpr Method kMethods[] = {{"wenner", "Wenner's", Compute}};

}  // namespace

const CalculatorCommand kWennerCommand{
    "wenner",
    "Soil resistivity from a four-pin (Wenner) reading: four pins in a line A apart,\n"
    "the current through the outer pair and the resistance R read between the inner\n"
    "pair (the method of menu E): P = 2 pi A R, and for pins B deep\n"
    "P = 4 pi A R / (1 + 2A / sqrt(A^2 + 4B^2) - A / sqrt(A^2 + B^2)).",
    "--spacing 3 --resistance 5.3",
    kInputs,
    kResults,
    {},
    kMethods,
    nullptr,
    nullptr,
    {0, 1},  // --pairs: each spacing with its resistance
};
