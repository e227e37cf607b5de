#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "calculators/calculator_screens.h"
#include "calculators/calculator_test_support.h"
#include "console/console.h"
#include "console/scripted_keys.h"
#include "entry/parameter_store.h"
#include "formulas/radial_system.h"
#include "presets/screen_presets.h"

namespace {

const std::string kKeyHelp =
    " R(resistivity), L(ength), D(iameter), U(depth),   or M(enu), Q(uit) ....   ";
const std::string kFirstHeader =
    "Radials   1        2        3        4        5        6        7        8";
const std::string kSecondHeader =
    "Radials   10       20       30       40       50       60       70       80";
const std::string kDiskText = " For comparison, resistance of a surface disk of same radius = ";

struct Example {
  std::string keys;  // rho, L, D, U
  const char* firstRow[8];
  const char* secondRow[8];
  const char* disk;
};

const Example kExamples[] = {
    {"100\r10\r2\r100\r",
     {"19.9", "11.2", "8.3", "6.8", "6.0", "5.4", "5.0", "4.7"},
     {"4.2", "3.4", "3.1", "2.9", "2.8", "2.8", "2.7", "2.7"},
     "2.5"},
    {"100\r80\r0.5\r50\r",
     {"5.8", "3.1", "2.2", "1.7", "1.4", "1.2", "1.1", "1.0"},
     {"0.9", "0.6", "0.5", "0.5", "0.4", "0.4", "0.4", "0.4"},
     "0.3"},
    {"1\r1000\r0.1\r1\r",
     {"3.2", "1.6", "1.1", "0.9", "0.7", "0.6", "0.5", "0.5"},
     {"0.4", "0.2", "0.2", "0.1", "0.1", "0.1", "0.1", "0.1"},
     "0.0"},
};

ProgramEnd RunRadial(const std::string& keys) {
  return RunScripted(keys, RadialSystemScreen);
}

// Each value right-aligned in its nine columns from 9 * i + 5, in yellow.
void ExpectValueRow(int row, const char* const (&values)[8]) {
  EXPECT_EQ(TextAt(1, row, 4), "Ohms") << "row " << row;
  ExpectColour(1, 4, row, kLightCyan);
  for (int i = 0; i < 8; ++i) {
    const std::string value = values[i];
    const int last = 9 * i + 13;
    const int first = last - static_cast<int>(value.size()) + 1;
    EXPECT_EQ(TextAt(9 * i + 5, row, 9), std::string(9 - value.size(), ' ') + value)
        << "row " << row << " column " << i;
    ExpectColour(first, last, row, kYellow);
  }
}

void ExpectDiskLine(const std::string& value) {
  EXPECT_EQ(RowText(23), Pad("    " + kDiskText + value + " ohms    "));
  ExpectColour(5, 67, 23, kLightCyan);
  ExpectColour(68, 67 + static_cast<int>(value.size()), 23, kYellow);
  ExpectColour(68 + static_cast<int>(value.size()), 76 + static_cast<int>(value.size()), 23,
               kLightCyan);
}

void ExpectExampleShown(const Example& example) {
  ExpectValueRow(16, example.firstRow);
  ExpectValueRow(20, example.secondRow);
  ExpectDiskLine(example.disk);
}

void ExpectHeaders() {
  EXPECT_EQ(RowText(15), Pad(kFirstHeader));
  EXPECT_EQ(RowText(19), Pad(kSecondHeader));
  ExpectColour(1, 75, 15, kLightCyan);
  ExpectColour(1, 75, 19, kLightCyan);
}

// A figure as the text gives it, to within half a unit of its last digit.
void ExpectFigure(double actual, const char* figure, const char* what) {
  if (*figure == '\0') return;
  const std::string text = figure;
  const std::size_t point = text.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  EXPECT_NEAR(actual, std::atof(figure), 0.5 * std::pow(10.0, -decimals)) << what;
}

TEST(RadialSystemFormulas, IntermediateFiguresOfTheExamples) {
  const struct {
    double resistivity, length, diameter, depth, n;
    const char *series, *leakage, *gamma, *coth, *result;  // "": not given
  } cases[] = {
      {100, 10, 2, 100, 1, "0.055", "19.862", "0.0526", "", "19.880"},
      {100, 10, 2, 100, 10, "0.0055", "4.2362", "", "", "4.2380"},
      {100, 80, 0.5, 50, 1, "7.04", "3.7238", "1.3750", "1.1366", "5.8195"},
      {100, 80, 0.5, 50, 80, "0.088", "0.35514", "", "", "0.38400"},
      {1, 1000, 0.1, 1, 1, "2200", "0.0046618", "30.000", "1.0000", ""},
  };
  for (const auto& c : cases) {
    const double series = RadialSeriesResistance(c.length, c.diameter, c.n);
    const double leakage =
        RadialLeakageResistance(c.resistivity, c.length, c.diameter, c.depth, c.n);
    const double gamma = RadialAttenuation(series, leakage);
    ParameterStore.Resistivity = c.resistivity;
    ParameterStore.Length = c.length;
    ParameterStore.Diameter = c.diameter;
    ParameterStore.WireDepth = c.depth;
    const double result = RadialSystemResistance(c.n);
    const std::string label =
        "N = " + std::to_string(static_cast<int>(c.n)) + ", L = " + std::to_string(c.length) + ": ";
    ExpectFigure(series, c.series, (label + "Rw").c_str());
    ExpectFigure(leakage, c.leakage, (label + "Rg").c_str());
    ExpectFigure(gamma, c.gamma, (label + "gamma").c_str());
    ExpectFigure(HyperbolicCotangent(gamma), c.coth, (label + "coth").c_str());
    ExpectFigure(result, c.result, (label + "result").c_str());
  }
}

TEST(RadialSystemFormulas, AtTheAttenuationLimitTheResultIsTheCharacteristicResistance) {
  ParameterStore = {};
  ParameterStore.Resistivity = 1;
  ParameterStore.Length = 1000;
  ParameterStore.Diameter = 0.1;
  ParameterStore.WireDepth = 1;
  for (double n : {1.0, 10.0, 80.0}) {
    const double series = RadialSeriesResistance(1000, 0.1, n);
    const double leakage = RadialLeakageResistance(1, 1000, 0.1, 1, n);
    EXPECT_EQ(RadialAttenuation(series, leakage), 30) << n;
    EXPECT_DOUBLE_EQ(RadialSystemResistance(n), std::sqrt(leakage * series)) << n;
  }
}

TEST(RadialSystemFormulas, LeakageFallsTowardsTheDiskValue) {
  const double pi = 3.14159265359;
  const double resistivity = 100, length = 10, diameter = 2, depth = 100;
  const double g = std::sqrt(diameter * depth);
  for (double n : {1.0, 7.0, 80.0}) {
    const double expected = resistivity / (4 * length) +
                            resistivity * (std::log(2000 * length / g) - 1.8) / (n * pi * length);
    EXPECT_NEAR(RadialLeakageResistance(resistivity, length, diameter, depth, n), expected,
                1e-12 * expected)
        << n;
  }
  EXPECT_DOUBLE_EQ(SurfaceDiskResistance(resistivity, length), 2.5);
}

TEST(RadialSystemFormulas, SmallAttenuationGivesAboutLeakagePlusAThirdOfSeries) {
  ParameterStore = {};
  ParameterStore.Resistivity = 100;
  ParameterStore.Length = 10;
  ParameterStore.Diameter = 2;
  ParameterStore.WireDepth = 100;
  const double series = RadialSeriesResistance(10, 2, 1);
  const double leakage = RadialLeakageResistance(100, 10, 2, 100, 1);
  EXPECT_NEAR(RadialSystemResistance(1), leakage + series / 3, 1e-5);
  EXPECT_NEAR(HyperbolicCotangent(0.01), 1 / std::tanh(0.01), 1e-9);
  EXPECT_NEAR(HyperbolicCotangent(1.5), 1 / std::tanh(1.5), 1e-12);
}

TEST(RadialSystemScreen, FirstVisitShowsTitleConditionsEchoesTableAndKeyHelp) {
  EXPECT_EQ(RunRadial(kExamples[0].keys).status, kStatusBreak);
  EXPECT_EQ(RowText(2), Pad("            RESISTANCE TO EARTH OF A SYSTEM OF BURIED RADIAL WIRES"));
  ExpectColour(13, 66, 2, kYellow);
  EXPECT_EQ(RowText(4),
            Pad("  Radials uniformly spaced.   Depth > Wire diameter.   Length > 5 times Depth."));
  ExpectColour(3, 78, 4, kYellow);
  EXPECT_EQ(RowText(6), Pad("   R.  Resistivity of Soil = 100.0 ohm-metres        "));
  EXPECT_EQ(RowText(8), Pad("   L.  Length of one radial wire = 10.0 metres        "));
  EXPECT_EQ(RowText(10), Pad("   D.  Diameter of wire = 2.0 milli-metres     "));
  EXPECT_EQ(RowText(12), Pad("   U.  Depth of wire below soil surface = 100 milli-metres     "));
  ExpectHeaders();
  ExpectExampleShown(kExamples[0]);
  for (int row : {1, 3, 5, 7, 9, 11, 13, 14, 17, 18, 21, 22, 24}) ExpectBlankRow(row);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(CellAt(80, row).background, kBlue) << row;
  EXPECT_EQ(RowText(25), Pad(kKeyHelp));
  EXPECT_EQ(CellAt(1, 25).background, kRed);
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), 77);
  EXPECT_EQ(ParameterStore.ColumnIndex, 8);
  EXPECT_EQ(ParameterStore.RadialCount, 80);
}

TEST(RadialSystemScreen, FirstValueStandsUnderItsHeaderNumeral) {
  RunRadial(kExamples[0].keys);
  EXPECT_EQ(TextAt(5, 16, 9), "     19.9");
  EXPECT_EQ(CellAt(11, 16).ch, '9');
  EXPECT_EQ(CellAt(11, 15).ch, '1');
  EXPECT_EQ(CellAt(13, 16).ch, '9');
}

TEST(RadialSystemScreen, ShowsTheExampleTables) {
  for (const Example& example : kExamples) {
    EXPECT_EQ(RunRadial(example.keys).status, kStatusBreak) << example.keys;
    ExpectHeaders();
    ExpectExampleShown(example);
  }
}

TEST(RadialSystemScreen, EachLetterReRunsOnlyItsFieldAndRedrawsEverything) {
  const struct {
    std::string keys;
    const Example& shown;
  } cases[] = {
      {kExamples[0].keys + "R100\rL80\rD0.5\rU50\r", kExamples[1]},
      {kExamples[1].keys + "r1\rl1000\rd0.1\ru1\r", kExamples[2]},
      {kExamples[2].keys + "u100\rd2\rl10\rr100\r", kExamples[0]},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRadial(c.keys).status, kStatusBreak) << c.keys;
    ExpectExampleShown(c.shown);
    EXPECT_EQ(RowText(25), Pad(kKeyHelp)) << c.keys;
  }
}

TEST(RadialSystemScreen, ShorterComparisonValueLeavesNoTrace) {
  RunRadial("1000\r10\r2\r100\r");
  ExpectDiskLine("25.0");
  EXPECT_EQ(TextAt(5, 16, 9), "    198.6");
  RunRadial("1000\r10\r2\r100\rR100\r");
  ExpectDiskLine("2.5");
  EXPECT_EQ(RowText(6), Pad("   R.  Resistivity of Soil = 100.0 ohm-metres        "));
  ExpectExampleShown(kExamples[0]);
}

TEST(RadialSystemScreen, TwoNumbersOnOneLineAnswerTwoPrompts) {
  EXPECT_EQ(RunRadial("100 10\r2 100\r").status, kStatusBreak);
  ExpectExampleShown(kExamples[0]);
}

TEST(RadialSystemScreen, KeysOutsideTheSetChangeNothing) {
  RunRadial(kExamples[0].keys);
  const Snapshot before = TakeSnapshot();
  EXPECT_EQ(RunRadial(kExamples[0].keys + "S7\r\x1b\x01xe ").status, kStatusBreak);
  ExpectSameScreen(before, TakeSnapshot());
  EXPECT_EQ(CursorScreenColumn(), 77);
}

TEST(RadialSystemScreen, FieldLettersInEitherCasePromptForTheirField) {
  const struct {
    char key;
    std::string prompt;
  } cases[] = {
      {'R', " Enter resistivity of soil, ohm-metres ....    "},
      {'r', " Enter resistivity of soil, ohm-metres ....    "},
      {'L', " Enter length of one radial wire, metres ....    "},
      {'l', " Enter length of one radial wire, metres ....    "},
      {'D', " Enter diameter of radial wires, milli-metres ....    "},
      {'d', " Enter diameter of radial wires, milli-metres ....    "},
      {'U', " Enter depth of radial wires, milli-metres ....    "},
      {'u', " Enter depth of radial wires, milli-metres ....    "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRadial(kExamples[0].keys + c.key).status, kStatusBreak) << c.key;
    EXPECT_EQ(RowText(25), Pad(c.prompt)) << c.key;
  }
}

TEST(RadialSystemScreen, MReturnsWithKeyChoiceMOnThePromptLine) {
  for (const char* key : {"M", "m", "sm"}) {
    KeyChoice = ' ';
    EXPECT_EQ(RunRadial(kExamples[0].keys + key).status, -1) << key;
    EXPECT_EQ(KeyChoice, 'M');
    EXPECT_EQ(RegionRows(), 1);
    EXPECT_EQ(CursorScreenRow(), 25);
  }
}

TEST(RadialSystemScreen, QEndsTheProgramWithStatusZero) {
  for (const char* key : {"Q", "q", "U50\rq"}) {
    EXPECT_EQ(RunRadial(kExamples[0].keys + key).status, kStatusQuit) << key;
    ExpectBlankRow(16);
    EXPECT_EQ(CellAt(1, 25).background, kBlack);
  }
}

// Every fault comes at N = 1: both headers drawn, no value yet, the message where the
// first value would have gone.
TEST(RadialSystemScreen, FaultStopsBeforeTheFirstValue) {
  const struct {
    std::string keys;  // rho, L, D, U
    int fault;
  } cases[] = {
      {"100\r10\r0\r100\r", 200},    // D = 0: division by D
      {"100\r10\r2\r0\r", 200},      // U = 0: division by g = 0
      {"100\r10\r-2\r100\r", 207},   // D < 0: root of D * U
      {"100\r10\r2\r-100\r", 207},   // U < 0
      {"100\r0\r2\r100\r", 207},     // L = 0: ln 0
      {"100\r-10\r2\r100\r", 207},   // L < 0
      {"0\r10\r2\r100\r", 200},      // rho = 0: division by Rg = 0
      {"-100\r10\r2\r100\r", 207},   // rho < 0: root of Rw / Rg < 0
      {"100\r0.01\r2\r100\r", 207},  // wire so short that F < 0
      {"100\r10\r0\r-100\r", 200},   // division by D before the root
      {"100\r0\r2\r0\r", 200},       // division by g before the logarithm
  };
  for (const auto& c : cases) {
    ParameterStore.ColumnIndex = 0;
    EXPECT_EQ(RunRadial(c.keys).status, c.fault) << c.keys;
    ExpectHeaders();
    const std::string message = "Runtime error " + std::to_string(c.fault) + " at ";
    EXPECT_EQ(TextAt(1, 16, 4 + static_cast<int>(message.size())), "    " + message) << c.keys;
    EXPECT_EQ(TextAt(36, 16, 45), std::string(45, ' ')) << c.keys;
    for (int row : {17, 18, 20, 23}) ExpectBlankRow(row);
    EXPECT_EQ(ParameterStore.ColumnIndex, 1) << c.keys;
  }
}

TEST(RadialSystemScreen, FaultOnALaterPassLeavesTheEarlierValues) {
  EXPECT_EQ(RunRadial(kExamples[0].keys + "U0\r").status, 200);
  ExpectHeaders();
  EXPECT_EQ(TextAt(5, 16, 17), "Runtime error 200");
  ExpectValueRow(20, kExamples[0].secondRow);
  ExpectDiskLine("2.5");
  EXPECT_EQ(RowText(12), Pad("   U.  Depth of wire below soil surface =   0 milli-metres     "));
}

}  // namespace
