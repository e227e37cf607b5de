// Menu H: resistance to earth of one rod and of two, three and four rods in parallel.
#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/parallel_rods_steps.h"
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

// Where each result stands: its row, its label and what follows the value.
struct ResultRow {
  int row;
  const char* label;
  const char* unit;
};

constexpr ResultRow kResultRows[] = {
    {13, "Resistance of ONE isolated rod = ", " ohms        "},
    {15, "Resistance of TWO rods in parallel = ", " ohms      "},
    {17, "Resistance of THREE rods in parallel = ", " ohms      "},
    {19, "Resistance of FOUR rods in parallel = ", " ohms     "},
};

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

// Recomputes and redraws the four results, as far as the arithmetic gets, then stops on
// its fault. The store keeps one rod's resistance and the last array's.
void DrawResults() {
  const ParameterRecord& p = ParameterStore;
  const StepFigures results = ParallelRodsSteps(p.Resistivity, p.Length, p.Diameter, p.RodSpacing);
  for (int i = 0; i < results.produced; ++i) {
    const ResultRow& at = kResultRows[i];
    DrawResultLine(at.row, at.label, results.figures[i], at.unit);
    (i == 0 ? ParameterStore.RodFactorStore : ParameterStore.ArrayResistance) = results.figures[i];
  }
  results.RaiseFault();
}

}  // namespace

void ParallelRodsScreen() {
  DrawFixedLines();
  EnterEachField(kFields);
  do {
    DrawResults();
  } while (AskForChange(kKeyHelp, kFields));
}
