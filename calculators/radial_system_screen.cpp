// Menu I: resistance to earth of 1 to 80 buried radial wires joined at the centre.
#include <cstdint>

#include "calculators/calculator_screens.h"
#include "calculators/change_loop.h"
#include "calculators/pi.h"
#include "calculators/radial_system_formulas.h"
#include "console/checked_math.h"
#include "console/console.h"
#include "console/real_io.h"
#include "entry/entry_fields.h"
#include "entry/parameter_store.h"
#include "shell/screen_presets.h"

namespace {

constexpr double kCopperOhmsPerMetre = 0.022;  // one metre of copper wire 1 mm thick
constexpr double kAttenuationLimit = 30;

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

ParameterRecord& P = ParameterStore;

void OpenRadialSystemScreen() {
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
    P.ColumnIndex = static_cast<std::int16_t>(i + 1);
    WriteReal(RadialSystemResistance(i + 1), 9, 1);
  }
}

void DrawSecondRow() {
  for (int i = 0; i < 8; ++i) {
    GotoXY(ValueColumn(i), 17);
    P.ColumnIndex = static_cast<std::int16_t>(i + 1);
    P.RadialCount = static_cast<std::int16_t>(10 * (i + 1));
    WriteReal(RadialSystemResistance(P.RadialCount), 9, 1);
  }
}

void DrawDiskComparison() {
  GotoXY(5, 20);
  WriteText(kDiskText);
  SetHighlight();
  WriteReal(SurfaceDiskResistance(P.Resistivity, P.Length), 3, 1);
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

double RadialSeriesResistance(double length, double diameter, double n) {
  return Divide(Divide(Divide(Multiply(kCopperOhmsPerMetre, length), diameter), diameter), n);
}

double RadialLeakageResistance(double resistivity, double length, double diameter, double depth,
                               double n) {
  const double h = Divide(Multiply(n, kPi), 4);
  const double g = SquareRoot(Multiply(diameter, depth));
  const double f = Subtract(Add(Ln(Divide(Multiply(2000, length), g)), h), 1.8);
  return Multiply(Divide(Divide(Divide(resistivity, n), kPi), length), f);
}

double RadialAttenuation(double series, double leakage) {
  const double gamma = SquareRoot(Divide(series, leakage));
  return gamma > kAttenuationLimit ? kAttenuationLimit : gamma;
}

double HyperbolicCotangent(double gamma) {
  const double rising = Exp(gamma);
  const double falling = Exp(-gamma);
  const double denominator = Subtract(rising, falling);
  const double numerator = Add(rising, falling);
  return Divide(numerator, denominator);
}

double SurfaceDiskResistance(double resistivity, double length) {
  return Divide(Divide(resistivity, 4), length);
}

double RadialSystemResistance(double n) {
  const double series = RadialSeriesResistance(P.Length, P.Diameter, n);
  const double leakage =
      RadialLeakageResistance(P.Resistivity, P.Length, P.Diameter, P.WireDepth, n);
  const double coth = HyperbolicCotangent(RadialAttenuation(series, leakage));
  return Multiply(SquareRoot(Multiply(leakage, series)), coth);
}

void RadialSystemScreen() {
  OpenRadialSystemScreen();
  EnterEachField(kFields);
  do {
    DrawRadialTable();
  } while (AskForChange(kKeyHelp, kFields));
}
