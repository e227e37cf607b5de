#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/three_rod_steps.h"
#include "presets/screen_presets.h"

namespace {

void DrawFixedLines() {
  OpenFullBody();
  ClrScr();
  WriteLine();
  SetHighlight();
  WriteText("             THE \"THREE RODS\" METHOD OF MEASURING EARTH RESISTIVITY");
  WriteLine();
  SetNormal();
  WriteLine();
  WriteText(" All three rods are at the same depth and have the same diameter. They must be");
  WriteLine();
  WriteText(" spaced apart not less than four times their depth. They may be arrayed in any");
  WriteLine();
  WriteText(" convenient triangular formation.  Enter all data on bottom line.");
  WriteLine();
}

void WriteRod(const char* label, double resistance, const char* unit) {
  WriteText(label);
  SetHighlight();
  WriteReal(resistance, 2, 1);
  SetNormal();
  WriteText(unit);
}

// Starts in the colour the last entry field left, light cyan.
void DrawRods() {
  GotoXY(1, 17);
  WriteRod("       Rod A = ", ParameterStore.RodA, " ohms");
  WriteRod("    Rod B = ", ParameterStore.RodB, " ohms");
  WriteRod("    Rod C = ", ParameterStore.RodC, " ohms         ");
}

// Label and unit yellow, the value light cyan.
void DrawResistivity() {
  GotoXY(8, 19);
  SetHighlight();
  WriteText("Soil resistivity averaged over the site = ");
  SetNormal();
  WriteReal(ParameterStore.Resistivity, 2, 1);
  SetHighlight();
  WriteText(" ohm-metres       ");
}

// The three rods once all three are worked out, then the resistivity, as far as the
// arithmetic gets; then the fault that stopped it. The store keeps what the steps found.
void DrawResults() {
  ParameterRecord& p = ParameterStore;
  const StepFigures results = ThreeRodSteps(p.Length, p.Diameter, p.LeadResistance, p.ResistanceAB,
                                            p.ResistanceAC, p.ResistanceBC);
  if (results.produced >= 3) {
    p.RodA = results.figures[0];
    p.RodB = results.figures[1];
    p.RodC = results.figures[2];
    DrawRods();
  }
  if (results.produced >= 4) p.RodFactorStore = results.figures[3];
  if (results.produced >= 5) {
    p.Resistivity = results.figures[4];
    DrawResistivity();
  }
  results.RaiseFault();
}

constexpr FieldKey kFields[] = {{'L', EnterRodLength},      {'D', EnterRodDiameter},
                                {'T', EnterLeadResistance}, {'X', EnterResistanceAB},
                                {'Y', EnterResistanceAC},   {'Z', EnterResistanceBC}};

constexpr const char* kKeyHelp =
    " L(en), D(ia), T(est Leads), X(AB), Y(AC), Z(BC)   M(enu), Q(uit) ..   ";

}  // namespace

void ThreeRodScreen() {
  DrawFixedLines();
  EnterEachField(kFields);
  do {
    DrawResults();
  } while (AskForChange(kKeyHelp, kFields));
}
