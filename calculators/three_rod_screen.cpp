#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/rod_factor.h"
#include "formulas/three_rod.h"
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

void ComputeRods() {
  ParameterRecord& p = ParameterStore;
  p.RodA = RodOwnResistance(p.ResistanceAB, p.ResistanceAC, p.ResistanceBC, p.LeadResistance);
  p.RodB = RodOwnResistance(p.ResistanceAB, p.ResistanceBC, p.ResistanceAC, p.LeadResistance);
  p.RodC = RodOwnResistance(p.ResistanceAC, p.ResistanceBC, p.ResistanceAB, p.LeadResistance);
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

// The rod factor passes through RodFactorStore as x first, then as k.
void ComputeResistivity() {
  ParameterRecord& p = ParameterStore;
  p.RodFactorStore = RodLengthOverRadius(p.Length, p.Diameter);
  p.RodFactorStore = ThreeRodFactor(p.RodFactorStore, p.Length);
  p.Resistivity = SiteResistivity(p.RodA, p.RodB, p.RodC, p.RodFactorStore);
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
    ComputeRods();
    DrawRods();
    ComputeResistivity();
    DrawResistivity();
  } while (AskForChange(kKeyHelp, kFields));
}
