// Menu H: resistance to earth of one rod and of two, three and four rods in parallel.
#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/parallel_rods.h"
#include "presets/screen_presets.h"

namespace {

constexpr const char* kTitle = "                RESISTANCE TO EARTH OF RODS CONNECTED IN PARALLEL";
constexpr const char* kFormationNote =
    "       Three rods in triangular formation.  Four rods in square formation.";
constexpr const char* kKeyHelp =
    " R(esistivity), L(ength), D(iameter), S(pacing),   or M(enu), Q(uit) ....   ";

// Label in the active colour, value in yellow, unit in light cyan; no line end.
void DrawResultLine(int row, const char* label, double value, const char* unit) {
  GotoXY(8, row);
  WriteText(label);
  SetHighlight();
  WriteReal(value, 2, 1);
  SetNormal();
  WriteText(unit);
}

void DrawOneRod() {
  ParameterStore.RodFactorStore =
      RodLengthOverRadius(ParameterStore.Length, ParameterStore.Diameter);
  const double rodLogarithm = RodLogarithm(ParameterStore.RodFactorStore);
  ParameterStore.RodFactorStore =
      OneRodResistance(ParameterStore.Resistivity, ParameterStore.Length, rodLogarithm);
  DrawResultLine(13, "Resistance of ONE isolated rod = ", ParameterStore.RodFactorStore,
                 " ohms        ");
}

void DrawTwoRods() {
  const double slenderness = RodSlenderness(ParameterStore.Length, ParameterStore.Diameter);
  const double neighbour = NeighbourTerm(ParameterStore.Length, ParameterStore.RodSpacing);
  ParameterStore.ArrayResistance =
      TwoRodResistance(neighbour, slenderness, ParameterStore.RodFactorStore);
  DrawResultLine(15, "Resistance of TWO rods in parallel = ", ParameterStore.ArrayResistance,
                 " ohms      ");
}

void DrawThreeRods() {
  const double slenderness = RodSlenderness(ParameterStore.Length, ParameterStore.Diameter);
  const double neighbour = NeighbourTerm(ParameterStore.Length, ParameterStore.RodSpacing);
  ParameterStore.ArrayResistance =
      ThreeRodResistance(neighbour, slenderness, ParameterStore.RodFactorStore);
  DrawResultLine(17, "Resistance of THREE rods in parallel = ", ParameterStore.ArrayResistance,
                 " ohms      ");
}

void DrawFourRods() {
  const double slenderness = RodSlenderness(ParameterStore.Length, ParameterStore.Diameter);
  const double diagonal = DiagonalTerm(ParameterStore.Length, ParameterStore.RodSpacing);
  const double neighbour = NeighbourTerm(ParameterStore.Length, ParameterStore.RodSpacing);
  ParameterStore.ArrayResistance =
      FourRodResistance(neighbour, diagonal, slenderness, ParameterStore.RodFactorStore);
  DrawResultLine(19, "Resistance of FOUR rods in parallel = ", ParameterStore.ArrayResistance,
                 " ohms     ");
}

void DrawFixedLines() {
  OpenTitleBand();
  WriteLine();
  WriteText(kTitle);
  OpenDataArea();
  ClrScr();
  SetHighlight();
  WriteText(kFormationNote);
}

constexpr FieldKey kFields[] = {{'R', EnterResistivity},
                                {'L', EnterRodLength},
                                {'D', EnterRodDiameter},
                                {'S', EnterRodSpacing}};

// Recomputes and redraws the four results.
void DrawResults() {
  DrawOneRod();
  DrawTwoRods();
  DrawThreeRods();
  DrawFourRods();
}

}  // namespace

void ParallelRodsScreen() {
  DrawFixedLines();
  EnterEachField(kFields);
  do {
    DrawResults();
  } while (AskForChange(kKeyHelp, kFields));
}
