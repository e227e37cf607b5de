#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/one_rod.h"
#include "presets/screen_presets.h"

namespace {

constexpr const char* kSiteAdvice[] = {
    " For a reading that stands for the soil around the rod, down to a useful depth,",
    " drive the rod at least 0.5 metres into the ground, and preferably 1 metre.",
    " Keep it clear of any other buried conductor by a distance of no less than",
    " 5 times the depth to which the rod itself is driven.",
};

constexpr const char* kResistanceAdvice[] = {
    " The resistance of the rod to earth can be found by the three-rod test of",
    " menu item F, or measured directly between this rod and another earth",
    " electrode whose resistance is known, or one that may be taken to have zero",
    " resistance to the main body of the earth.",
};

void WriteLines(const char* const (&lines)[4]) {
  for (const char* line : lines) {
    WriteText(line);
    WriteLine();
  }
}

void DrawFixedLines() {
  OpenFullBody();
  ClrScr();
  WriteLine();
  SetHighlight();
  WriteText("      CALCULATION OF SOIL RESISTIVITY WHEN RESISTANCE OF ONE ROD IS KNOWN");
  WriteLine();
  WriteLine();
  WriteText("                         Enter all data on bottom line.");
  WriteLine();
  SetNormal();
  WriteLine();
  WriteLines(kSiteAdvice);
  WriteLine();
  WriteLines(kResistanceAdvice);
}

// Works out the resistivity into the store; x is kept there on the way.
void ComputeResistivity() {
  ParameterStore.Resistivity = RodLengthOverRadius(ParameterStore.Length, ParameterStore.Diameter);
  const double logarithm = RodLogarithm(ParameterStore.Resistivity);
  ParameterStore.Resistivity =
      OneRodResistivity(ParameterStore.Length, ParameterStore.RodResistance, logarithm);
}

void DrawResistivity() {
  GotoXY(16, 23);
  WriteText("Soil resistivity in vicinity of rod = ");
  WriteReal(ParameterStore.Resistivity, 3, 1);
  WriteText(" ohm-metres      ");
}

constexpr FieldKey kFields[] = {
    {'L', EnterOneRodLength}, {'D', EnterOneRodDiameter}, {'R', EnterOneRodResistance}};

constexpr const char* kKeyHelp =
    " Change L(ength), D(iameter), R(esistance)        or M(enu), Q(uit) ....   ";

}  // namespace

void OneRodResistivityScreen() {
  DrawFixedLines();
  EnterEachField(kFields);
  do {
    SetHighlight();
    ComputeResistivity();
    DrawResistivity();
  } while (AskForChange(kKeyHelp, kFields));
}
