#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/plate.h"
#include "presets/screen_presets.h"

namespace {

struct PlateLine {
  int row;  // in the data area
  const char* label;
  double situationConstant;
  const char* unit;
};

constexpr PlateLine kPlateLines[] = {
    {13, "Square plate or mat, laid on surface of soil = ", kPlateOnSurface, " ohms      "},
    {15, "Square plate buried, vertical, with top edge at surface = ", kPlateUprightAtSurface,
     " ohms    "},
    {17, "Square plate very deeply buried, any orientation = ", kPlateDeeplyBuried, " ohms    "},
};

void DrawFixedLines() {
  OpenFullBody();
  ClrScr();
  WriteLine();
  SetHighlight();
  WriteText("             RESISTANCE TO EARTH OF BURIED PLATES AND SURFACE MATS");
  WriteLine();
  WriteLine();
  WriteText("                        Enter all data on bottom line");
  WriteLine();
  SetNormal();
}

// The label goes out in whatever colour is active (light cyan), before the value is
// worked out, so a fault in the division stops with the label on screen.
void DrawPlateLine(const PlateLine& line) {
  GotoXY(8, line.row);
  WriteText(line.label);
  SetHighlight();
  const double resistance =
      PlateResistance(ParameterStore.Resistivity, ParameterStore.PlateSide, line.situationConstant);
  WriteReal(resistance, 4, 1);
  SetNormal();
  WriteText(line.unit);
}

constexpr FieldKey kFields[] = {{'R', EnterResistivity}, {'S', EnterPlateSide}};

constexpr const char* kKeyHelp =
    " Change R(esistivity) or S(ide),          or M(enu), Q(uit) ....   ";

}  // namespace

void PlateScreen() {
  DrawFixedLines();
  EnterEachField(kFields);
  do {
    for (const PlateLine& line : kPlateLines) DrawPlateLine(line);
  } while (AskForChange(kKeyHelp, kFields));
}
