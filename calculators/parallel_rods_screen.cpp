// Menu H: resistance to earth of one rod and of two, three and four rods in parallel.
#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "calculators/parallel_rods_formulas.h"
#include "calculators/pi.h"
#include "console/checked_math.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "shell/screen_presets.h"

namespace {

constexpr double kSquareDiagonal = 1.4142;

constexpr const char* kTitle = "                RESISTANCE TO EARTH OF RODS CONNECTED IN PARALLEL";
constexpr const char* kFormationNote =
    "       Three rods in triangular formation.  Four rods in square formation.";
constexpr const char* kKeyHelp =
    " R(esistivity), L(ength), D(iameter), S(pacing),   or M(enu), Q(uit) ....   ";

ParameterRecord& P = ParameterStore;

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
  P.RodFactorStore = RodLengthOverRadius(P.Length, P.Diameter);
  const double rodLogarithm = RodLogarithm(P.RodFactorStore);
  P.RodFactorStore = OneRodResistance(P.Resistivity, P.Length, rodLogarithm);
  DrawResultLine(13, "Resistance of ONE isolated rod = ", P.RodFactorStore, " ohms        ");
}

void DrawTwoRods() {
  const double slenderness = RodSlenderness(P.Length, P.Diameter);
  const double neighbour = NeighbourTerm(P.Length, P.RodSpacing);
  P.ArrayResistance = TwoRodResistance(neighbour, slenderness, P.RodFactorStore);
  DrawResultLine(15, "Resistance of TWO rods in parallel = ", P.ArrayResistance, " ohms      ");
}

void DrawThreeRods() {
  const double slenderness = RodSlenderness(P.Length, P.Diameter);
  const double neighbour = NeighbourTerm(P.Length, P.RodSpacing);
  P.ArrayResistance = ThreeRodResistance(neighbour, slenderness, P.RodFactorStore);
  DrawResultLine(17, "Resistance of THREE rods in parallel = ", P.ArrayResistance, " ohms      ");
}

void DrawFourRods() {
  const double slenderness = RodSlenderness(P.Length, P.Diameter);
  const double diagonal = DiagonalTerm(P.Length, P.RodSpacing);
  const double neighbour = NeighbourTerm(P.Length, P.RodSpacing);
  P.ArrayResistance = FourRodResistance(neighbour, diagonal, slenderness, P.RodFactorStore);
  DrawResultLine(19, "Resistance of FOUR rods in parallel = ", P.ArrayResistance, " ohms     ");
}

void OpenParallelRodsScreen() {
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

double OneRodResistance(double resistivity, double length, double rodLogarithm) {
  return Multiply(Divide(Divide(Divide(resistivity, 2), kPi), length), rodLogarithm);
}

double RodSlenderness(double length, double diameter) {
  return Ln(Divide(Multiply(2000, length), diameter));
}

double NeighbourTerm(double length, double spacing) {
  return Ln(Add(Divide(length, spacing), 1));
}

double DiagonalTerm(double length, double spacing) {
  return Ln(Add(Divide(Divide(length, spacing), kSquareDiagonal), 1));
}

double TwoRodResistance(double neighbour, double slenderness, double oneRod) {
  return Divide(Multiply(Add(Divide(neighbour, slenderness), 1), oneRod), 2);
}

double ThreeRodResistance(double neighbour, double slenderness, double oneRod) {
  return Divide(Multiply(Add(Divide(Multiply(neighbour, 2), slenderness), 1), oneRod), 3);
}

double FourRodResistance(double neighbour, double diagonal, double slenderness, double oneRod) {
  const double neighbours = Add(Multiply(neighbour, 2), diagonal);
  return Divide(Multiply(Add(Divide(neighbours, slenderness), 1), oneRod), 4);
}

void ParallelRodsScreen() {
  OpenParallelRodsScreen();
  EnterEachField(kFields);
  do {
    DrawResults();
  } while (AskForChange(kKeyHelp, kFields));
}
