#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_screens.h"
#include "calculators/calculator_test_support.h"
#include "console/console.h"
#include "console/scripted_keys.h"
#include "entry/parameter_store.h"
#include "formulas/one_rod.h"
#include "presets/screen_presets.h"

namespace {

ProgramEnd RunScreen(std::string_view keys) {
  return RunScripted(keys, OneRodResistivityScreen);
}

const std::string kLabel = "Soil resistivity in vicinity of rod = ";
const std::string kUnit = " ohm-metres      ";

// The result row: label, value and unit all in yellow from column 16 of row 23.
void ExpectResistivityShown(const std::string& value) {
  ExpectRow(16, 23, {{kLabel, kYellow}, {value, kYellow}, {kUnit, kYellow}});
}

// Expected resistivities worked out by hand from 2 pi L R / ln(sqrt(x x + 1) + x).
struct RodCase {
  const char* keys;
  double length, diameter, resistance, resistivity;
  const char* shown;
};

const RodCase kRodCases[] = {
    {"1.5\r16\r50\r", 1.5, 16, 50, 79.50805030956927, "79.5"},
    {"1\r15\r100\r", 1, 15, 100, 112.48066811558256, "112.5"},
    {"0.5\r12\r200\r", 0.5, 12, 200, 122.8136482182922, "122.8"},
    {"2\r20\r25\r", 2, 20, 25, 52.43441485414793, "52.4"},
};

TEST(OneRodFormulas, GiveTheResistivityOfTheSoil) {
  for (const RodCase& c : kRodCases) {
    const double x = RodLengthOverRadius(c.length, c.diameter);
    EXPECT_DOUBLE_EQ(x, 2000 * c.length / c.diameter);
    const double rho = OneRodResistivity(c.length, c.resistance, RodLogarithm(x));
    EXPECT_NEAR(rho, c.resistivity, 1e-9) << c.shown;
  }
}

TEST(OneRodFormulas, ResistivityIsInProportionToTheResistance) {
  const double a = RodLogarithm(RodLengthOverRadius(1.5, 16));
  EXPECT_DOUBLE_EQ(OneRodResistivity(1.5, 100, a), 2 * OneRodResistivity(1.5, 50, a));
}

TEST(OneRodScreen, ShowsTheResistivityInYellowAndStoresIt) {
  for (const RodCase& c : kRodCases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(RunScreen(c.keys).status, kStatusBreak);
    ExpectResistivityShown(c.shown);
    EXPECT_NEAR(ParameterStore.Resistivity, c.resistivity, 1e-9);
  }
}

TEST(OneRodScreen, DrawsTitleGuidanceEchoesAndKeyHelp) {
  RunScreen("1.5\r16\r50\r");
  ExpectBlankRow(1);
  ExpectRow(
      1, 2,
      {{"      CALCULATION OF SOIL RESISTIVITY WHEN RESISTANCE OF ONE ROD IS KNOWN", kYellow}});
  ExpectBlankRow(3);
  ExpectRow(1, 4, {{"                         Enter all data on bottom line.", kYellow}});
  for (int row : {5, 10, 15, 16, 18, 20, 22, 24}) ExpectBlankRow(row);
  for (int row : {6, 7, 8, 9, 11, 12, 13, 14}) {
    const std::string text = RowText(row);
    EXPECT_EQ(text[0], ' ') << "row " << row;
    EXPECT_NE(text[1], ' ') << "one leading blank only, row " << row;
    EXPECT_EQ(text[79], ' ') << "at most 79 characters, row " << row;
    for (int column = 1; column <= 80; ++column)
      EXPECT_EQ(CellAt(column, row).colour, kLightCyan) << column << "," << row;
  }
  ExpectRow(12, 17,
            {{"L.  Length or depth of rod = ", kLightCyan},
             {"1.5", kYellow},
             {" metres     ", kLightCyan}});
  ExpectRow(12, 19,
            {{"D.  Diameter of rod = ", kLightCyan},
             {"16.0", kYellow},
             {" milli-metres     ", kLightCyan}});
  ExpectRow(
      12, 21,
      {{"R.  Resistance of rod = ", kLightCyan}, {"50.0", kYellow}, {" ohms     ", kLightCyan}});
  const std::string help =
      " Change L(ength), D(iameter), R(esistance)        or M(enu), Q(uit) ....   ";
  EXPECT_EQ(RowText(25), Pad(help));
  EXPECT_EQ(CellAt(1, 25).colour, kLightGreen);
  EXPECT_EQ(CellAt(80, 25).background, kRed);
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), static_cast<int>(help.size()) + 1);
}

TEST(OneRodScreen, GuidanceNamesDepthsSpacingAndWaysToMeasure) {
  RunScreen("");
  std::string guidance;
  for (int row = 6; row <= 14; ++row) guidance += RowText(row);
  for (const char* fact : {"0.5 metres", "1 metre", "5 times", "three-rod", "known", "zero"})
    EXPECT_NE(guidance.find(fact), std::string::npos) << fact;
}

// Each change re-runs one field and redraws its echo and the result in place.
TEST(OneRodScreen, ChangedFieldRedrawsItsEchoAndTheResult) {
  const struct {
    const char* keys;
    int echoRow;
    const char* echoLabel;
    const char* echoValue;
    const char* echoUnit;
    const char* shown;
  } cases[] = {
      {"1.5\r16\r50\rR100\r", 21, "R.  Resistance of rod = ", "100.0", " ohms     ", "159.0"},
      {"1.5\r16\r50\rL1\r", 17, "L.  Length or depth of rod = ", "1.0", " metres     ", "56.9"},
      {"1.5\r16\r50\rD20\r", 19, "D.  Diameter of rod = ", "20.0", " milli-metres     ", "82.6"},
      // Lower-case letters choose like capitals.
      {"1.5\r16\r50\rr100\r", 21, "R.  Resistance of rod = ", "100.0", " ohms     ", "159.0"},
      {"1.5\r16\r50\rl1\r", 17, "L.  Length or depth of rod = ", "1.0", " metres     ", "56.9"},
      {"1.5\r16\r50\rd20\r", 19, "D.  Diameter of rod = ", "20.0", " milli-metres     ", "82.6"},
      // Shorter by 5, as far as the echo's trailing blanks reach; the result by 5 too.
      {"1.5\r16\r100000\rR1\r", 21, "R.  Resistance of rod = ", "1.0", " ohms     ", "1.6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, kStatusBreak);
    ExpectRow(12, c.echoRow,
              {{c.echoLabel, kLightCyan}, {c.echoValue, kYellow}, {c.echoUnit, kLightCyan}});
    ExpectResistivityShown(c.shown);
  }
}

TEST(OneRodScreen, ResultShorterBySixLeavesNoTrace) {
  RunScreen("1.5\r16\r1000000\r");
  ExpectResistivityShown("1590161.0");
  RunScreen("1.5\r16\r1000000\rR1\r");
  ExpectResistivityShown("1.6");
}

TEST(OneRodScreen, TwoNumbersOnOneLineAnswerTwoPrompts) {
  RunScreen("1.5 16\r50\r");
  EXPECT_EQ(TextAt(41, 17, 3), "1.5");
  EXPECT_EQ(TextAt(34, 19, 4), "16.0");
  ExpectResistivityShown("79.5");
}

TEST(OneRodScreen, KeysOutsideTheSetChangeNothing) {
  RunScreen("1.5\r16\r50\r");
  const Snapshot before = TakeSnapshot();
  RunScreen("1.5\r16\r50\rSxT9\r\x1b \x01");
  ExpectSameScreen(before, TakeSnapshot());
}

TEST(OneRodScreen, LeavesOnMAndQuitsOnQ) {
  const struct {
    const char* keys;
    int status;
  } cases[] = {
      {"1.5\r16\r50\rM", -1},
      {"1.5\r16\r50\rm", -1},
      {"1.5\r16\r50\rQ", kStatusQuit},
      {"1.5\r16\r50\rq", kStatusQuit},
  };
  for (const auto& c : cases) {
    KeyChoice = ' ';
    EXPECT_EQ(RunScreen(c.keys).status, c.status) << c.keys;
    if (c.status == -1) {
      EXPECT_EQ(KeyChoice, 'M') << c.keys;
    } else {
      EXPECT_EQ(CellAt(1, 1), (Cell{' ', kLightGrey, kBlack})) << c.keys;
    }
  }
}

// The stop comes before the result line is written; the message follows the last echo.
TEST(OneRodScreen, FaultsStopBeforeTheResultLine) {
  const struct {
    const char* keys;
    int fault;
    Position message;
    const char* resultLeft;  // what row 23 still shows, "" for nothing
  } cases[] = {
      {"1.5\r0\r50\r", 200, {50, 21}, ""},           // zero diameter: x divides by zero
      {"0\r16\r50\r", 200, {50, 21}, ""},            // zero length: the logarithm is 0
      {"1e200\r1\r50\r", 205, {50, 21}, ""},         // x * x beyond range
      {"1.5\rx\r", 106, {1, 25}, ""},                // not a number
      {"1.5\r16\r50\rD0\r", 200, {55, 19}, "79.5"},  // a later pass keeps the old result
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, c.fault);
    EXPECT_EQ(FindOnScreen("Runtime error " + std::to_string(c.fault) + " at "), c.message);
    if (*c.resultLeft == '\0')
      ExpectBlankRow(23);
    else
      ExpectResistivityShown(c.resultLeft);
  }
}

}  // namespace
