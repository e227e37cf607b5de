// Menu I: resistance to earth of 1 to 80 buried radial wires joined at the centre.
#include <cstdint>

#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "formulas/radial_system.h"
#include "presets/screen_presets.h"

namespace {

constexpr const char* kTitle = "            RESISTANCE TO EARTH OF A SYSTEM OF BURIED RADIAL WIRES";
constexpr const char* kConditions =
    "  Radials uniformly spaced.   Depth > Wire diameter.   Length > 5 times Depth.";
constexpr const char* kFirstHeader =
    "Radials   1        2        3        4        5        6        7        8";
constexpr const char* kSecondHeader =
    "Radials   10       20       30       40       50       60       70       80";
constexpr const char* kDiskText = " For comparison, resistance of a surface disk of same radius = ";
constexpr const char* kKeyHelp =
    " R(resistivity), L(ength), D(iameter), U(depth),   or M(enu), Q(uit) ....   ";

void DrawFixedLines() {
  OpenFullBody();
  ClrScr();
  WriteLine();
  SetHighlight();
  WriteText(kTitle);
  WriteLine();
  WriteLine();
  WriteText(kConditions);
  WriteLine();
  SetNormal();
}

constexpr FieldKey kFields[] = {{'R', EnterResistivity},
                                {'L', EnterRadialLength},
                                {'D', EnterWireDiameter},
                                {'U', EnterWireDepth}};

// Value field of column i (0 to 7): nine columns from 9 * i + 5.
int ValueColumn(int i) {
  return 9 * i + 5;
}

void DrawFirstRow() {
  for (int i = 0; i < 8; ++i) {
    GotoXY(ValueColumn(i), 13);
    ParameterStore.ColumnIndex = static_cast<std::int16_t>(i + 1);
    WriteReal(RadialSystemResistance(i + 1), 9, 1);
  }
}

void DrawSecondRow() {
  for (int i = 0; i < 8; ++i) {
    GotoXY(ValueColumn(i), 17);
    ParameterStore.ColumnIndex = static_cast<std::int16_t>(i + 1);
    ParameterStore.RadialCount = static_cast<std::int16_t>(10 * (i + 1));
    WriteReal(RadialSystemResistance(ParameterStore.RadialCount), 9, 1);
  }
}

void DrawDiskComparison() {
  GotoXY(5, 20);
  WriteText(kDiskText);
  SetHighlight();
  WriteReal(SurfaceDiskResistance(ParameterStore.Resistivity, ParameterStore.Length), 3, 1);
  SetNormal();
  WriteText(" ohms    ");
}

// Redraws headers, the sixteen values and the comparison over what is there.
void DrawRadialTable() {
  GotoXY(1, 12);
  WriteText(kFirstHeader);
  GotoXY(1, 16);
  WriteText(kSecondHeader);
  SetHighlight();
  DrawFirstRow();
  DrawSecondRow();
  SetNormal();
  GotoXY(1, 13);
  WriteText("Ohms");
  GotoXY(1, 17);
  WriteText("Ohms");
  DrawDiskComparison();
}

}  // namespace

double RadialSystemResistance(double n) {
  const ParameterRecord& p = ParameterStore;
  return RadialResistance(p.Resistivity, p.Length, p.Diameter, p.WireDepth, n);
}

void RadialSystemScreen() {
  DrawFixedLines();
  EnterEachField(kFields);
  do {
    DrawRadialTable();
  } while (AskForChange(kKeyHelp, kFields));
}
