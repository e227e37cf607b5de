#include "calculators/calculator_screens.h"
#include "calculators/one_rod_formulas.h"
#include "calculators/three_rod_formulas.h"
#include "console/checked_math.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "shell/screen_presets.h"

namespace {

constexpr double kPi = 3.14159265359;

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

void EnterAllData() {
  EnterRodLength();
  EnterRodDiameter();
  EnterLeadResistance();
  EnterResistanceAB();
  EnterResistanceAC();
  EnterResistanceBC();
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

void AskForChange() {
  OpenPromptLine();
  WriteText(" L(en), D(ia), T(est Leads), X(AB), Y(AC), Z(BC)   M(enu), Q(uit) ..   ");
  ReadChoice("DLMQTXYZ");
}

}  // namespace

double RodOwnResistance(double firstPair, double secondPair, double oppositePair, double leads) {
  return Divide(Subtract(Subtract(Add(firstPair, secondPair), oppositePair), leads), 2);
}

double ThreeRodFactor(double lengthOverRadius, double length) {
  return Divide(Divide(Divide(RodLogarithm(lengthOverRadius), 2), kPi), length);
}

double SiteResistivity(double rodA, double rodB, double rodC, double rodFactor) {
  return Divide(Divide(Add(Add(rodA, rodB), rodC), 3), rodFactor);
}

void ThreeRodScreen() {
  DrawFixedLines();
  EnterAllData();
  for (;;) {
    ComputeRods();
    DrawRods();
    ComputeResistivity();
    DrawResistivity();
    AskForChange();
    switch (KeyChoice) {
      case 'L':
        EnterRodLength();
        break;
      case 'D':
        EnterRodDiameter();
        break;
      case 'T':
        EnterLeadResistance();
        break;
      case 'X':
        EnterResistanceAB();
        break;
      case 'Y':
        EnterResistanceAC();
        break;
      case 'Z':
        EnterResistanceBC();
        break;
      case 'M':
        return;
      case 'Q':
        QuitProgram();
    }
  }
}
