// soilohms rods: menu H, one rod and two, three and four equal rods in parallel.
#include "commands/command_list.h"
#include "commands/command_spec.h"
#include "formulas/parallel_rods.h"

namespace {

constexpr InputOption kInputs[] = {
    {"resistivity",
     "P",
     Quantity::kOhmMetres,
     {"resistivity_ohm_m", ColumnType::kNumber, 2, 1},
     "the resistivity of the soil"},
    {"length",
     "L",
     Quantity::kMetres,
     {"length_m", ColumnType::kNumber, 3, 1},
     "the length of each rod"},
    {"diameter",
     "D",
     Quantity::kMillimetres,
     {"diameter_mm", ColumnType::kNumber, 3, 0},
     "the diameter of each rod"},
    {"spacing",
     "S",
     Quantity::kMetres,
     {"spacing_m", ColumnType::kNumber, 3, 1},
     "the spacing between rods"},
};

constexpr Column kResults[] = {{"one_rod_ohm", ColumnType::kNumber, 2, 1},
                               {"two_rods_ohm", ColumnType::kNumber, 2, 1},
                               {"three_rods_ohm", ColumnType::kNumber, 2, 1},
                               {"four_rods_ohm", ColumnType::kNumber, 2, 1}};

constexpr const char* kWarnings[] = {
    "rods spaced closer than their length; the formulas for two to four rods take them to be"
    " at least a rod's length apart",
};

// The screen's steps in its order, each array working out its own terms again.
void Compute(const double* inputs, RowOutcome* outcome) {
  const double resistivity = inputs[0], length = inputs[1], diameter = inputs[2];
  const double spacing = inputs[3];
  if (spacing < length) outcome->Warn(0);
  const double rodLogarithm = RodLogarithm(RodLengthOverRadius(length, diameter));
  const double oneRod = OneRodResistance(resistivity, length, rodLogarithm);
  outcome->Produce(oneRod);
  double slenderness = RodSlenderness(length, diameter);
  double neighbour = NeighbourTerm(length, spacing);
  outcome->Produce(TwoRodResistance(neighbour, slenderness, oneRod));
  slenderness = RodSlenderness(length, diameter);
  neighbour = NeighbourTerm(length, spacing);
  outcome->Produce(ThreeRodResistance(neighbour, slenderness, oneRod));
  slenderness = RodSlenderness(length, diameter);
  const double diagonal = DiagonalTerm(length, spacing);
  neighbour = NeighbourTerm(length, spacing);
  outcome->Produce(FourRodResistance(neighbour, diagonal, slenderness, oneRod));
}

constexpr CalculatorCommand kCommand{
    "rods",
    "Resistance to earth of one rod, and of two, three (a triangle) and four (a\n"
    "square) equal rods in parallel (menu H).",
    "--resistivity 100 --length 2 --diameter 16 --spacing 4",
    kInputs,
    kResults,
    kWarnings,
    Compute,
};

}  // namespace

int RunRodsCommand(int argc, char** argv, const CommandStreams& streams) {
  return RunCalculatorCommand(kCommand, argc, argv, streams);
}
