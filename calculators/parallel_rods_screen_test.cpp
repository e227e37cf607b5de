#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_screens.h"
#include "calculators/calculator_test_support.h"
#include "console/console.h"
#include "console/scripted_keys.h"
#include "entry/parameter_store.h"
#include "formulas/parallel_rods.h"
#include "presets/screen_presets.h"

namespace {

// rho = 100, L = 2, D = 16, S = 4.
const std::string kExampleKeys = "100\r2\r16\r4\r";

const std::string kKeyHelp =
    " R(esistivity), L(ength), D(iameter), S(pacing),   or M(enu), Q(uit) ....   ";

struct ResultLine {
  int row;  // screen row
  std::string label;
  int valueColumn;
  std::string unit;
  int trailingBlanks;
};

const ResultLine kResultLines[] = {
    {16, "Resistance of ONE isolated rod = ", 41, " ohms        ", 8},
    {18, "Resistance of TWO rods in parallel = ", 45, " ohms      ", 6},
    {20, "Resistance of THREE rods in parallel = ", 47, " ohms      ", 6},
    {22, "Resistance of FOUR rods in parallel = ", 46, " ohms     ", 5},
};

ProgramEnd RunRods(const std::string& keys) {
  return RunScripted(keys, ParallelRodsScreen);
}

// The label from column 8 in light cyan, the value in yellow, the unit in light cyan.
void ExpectResultLine(const ResultLine& line, const std::string& value) {
  const int valueEnd = line.valueColumn + static_cast<int>(value.size());
  const int unitEnd = valueEnd + static_cast<int>(line.unit.size());
  EXPECT_EQ(TextAt(8, line.row, unitEnd - 8), line.label + value + line.unit) << line.row;
  for (int column = 8; column < unitEnd; ++column) {
    const bool isValue = column >= line.valueColumn && column < valueEnd;
    EXPECT_EQ(CellAt(column, line.row).colour, isValue ? kYellow : kLightCyan)
        << column << "," << line.row;
    EXPECT_EQ(CellAt(column, line.row).background, kBlue) << column << "," << line.row;
  }
}

void ExpectResults(const char* const (&values)[4]) {
  for (int i = 0; i < 4; ++i) ExpectResultLine(kResultLines[i], values[i]);
}

// An entry field's echo from column 4, the rest of its row blank.
void ExpectEcho(int row, const std::string& echo) {
  EXPECT_EQ(RowText(row), Pad("   " + echo)) << "row " << row;
}

TEST(ParallelRodsFormulas, StepsOfTheExamplePass) {
  const double x = RodLengthOverRadius(2, 16);
  const double u = RodLogarithm(x);
  const double oneRod = OneRodResistance(100, 2, u);
  const double slenderness = RodSlenderness(2, 16);
  const double a = NeighbourTerm(2, 4);
  const double b = DiagonalTerm(2, 4);
  EXPECT_DOUBLE_EQ(x, 250);
  EXPECT_NEAR(u, 6.214612, 5e-7);
  EXPECT_NEAR(slenderness, 5.521461, 5e-7);
  EXPECT_NEAR(a, 0.405465, 5e-7);
  EXPECT_NEAR(b, 0.302736, 5e-7);
  EXPECT_NEAR(oneRod, 49.5, 0.05);
  EXPECT_NEAR(TwoRodResistance(a, slenderness, oneRod), 26.5, 0.05);
  EXPECT_NEAR(ThreeRodResistance(a, slenderness, oneRod), 18.9, 0.05);
  EXPECT_NEAR(FourRodResistance(a, b, slenderness, oneRod), 14.9, 0.05);
}

TEST(ParallelRodsFormulas, ArraysTendToAFractionOfOneRodAsSpacingGrows) {
  const struct {
    double spacing, two, three, four;
  } cases[] = {{4, 26.5, 18.9, 14.9}, {8, 25.7, 17.8, 13.7}, {1000000, 24.7, 16.5, 12.4}};
  const double slenderness = RodSlenderness(2, 16);
  const double oneRod = OneRodResistance(100, 2, RodLogarithm(RodLengthOverRadius(2, 16)));
  for (const auto& c : cases) {
    const double a = NeighbourTerm(2, c.spacing);
    const double b = DiagonalTerm(2, c.spacing);
    EXPECT_NEAR(TwoRodResistance(a, slenderness, oneRod), c.two, 0.05) << c.spacing;
    EXPECT_NEAR(ThreeRodResistance(a, slenderness, oneRod), c.three, 0.05) << c.spacing;
    EXPECT_NEAR(FourRodResistance(a, b, slenderness, oneRod), c.four, 0.05) << c.spacing;
  }
}

TEST(ParallelRodsScreen, FirstPassShowsTitleNoteEchoesResultsAndKeyHelp) {
  EXPECT_EQ(RunRods(kExampleKeys).status, kStatusBreak);
  const std::string title = "                RESISTANCE TO EARTH OF RODS CONNECTED IN PARALLEL";
  const std::string note =
      "       Three rods in triangular formation.  Four rods in square formation.";
  EXPECT_EQ(RowText(2), Pad(title));
  EXPECT_EQ(RowText(4), Pad(note));
  for (int column = 17; column <= 65; ++column) EXPECT_EQ(CellAt(column, 2).colour, kYellow);
  for (int column = 8; column <= 74; ++column) EXPECT_EQ(CellAt(column, 4).colour, kYellow);
  ExpectEcho(6, "R.  Resistivity of Soil = 100.0 ohm-metres        ");
  ExpectEcho(8, "L.  Length of rod = 2.0 metres     ");
  ExpectEcho(10, "D.  Diameter of rod =  16 milli-metres     ");
  ExpectEcho(12, "S.  Spacing between rods = 4.0 metres     ");
  ExpectResults({"49.5", "26.5", "18.9", "14.9"});
  for (int row : {1, 3, 5, 7, 9, 11, 13, 14, 15, 17, 19, 21, 23, 24}) ExpectBlankRow(row);
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(CellAt(80, row).background, kBlue) << row;
  EXPECT_EQ(RowText(25), Pad(kKeyHelp));
  EXPECT_EQ(CellAt(1, 25).background, kRed);
  EXPECT_EQ(CellAt(1, 25).colour, kLightGreen);
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), 77);
  EXPECT_NEAR(ParameterStore.RodFactorStore, 49.454312, 5e-6);
  EXPECT_NEAR(ParameterStore.ArrayResistance, 14.857283, 5e-6);
}

TEST(ParallelRodsScreen, ChangedFieldRedrawsItsEchoAndEveryResult) {
  const struct {
    std::string change;
    int echoRow;
    std::string echo;
    const char* values[4];
  } cases[] = {
      {"S8\r", 12, "S.  Spacing between rods = 8.0 metres     ", {"49.5", "25.7", "17.8", "13.7"}},
      {"s1000000\r",
       12,
       "S.  Spacing between rods = 1000000.0 metres     ",
       {"49.5", "24.7", "16.5", "12.4"}},
      {"r200\r",
       6,
       "R.  Resistivity of Soil = 200.0 ohm-metres        ",
       {"98.9", "53.1", "37.8", "29.7"}},
      {"l10\r", 8, "L.  Length of rod = 10.0 metres     ", {"12.5", "7.3", "5.6", "4.7"}},
      {"D8\r", 10, "D.  Diameter of rod =   8 milli-metres     ", {"55.0", "29.3", "20.7", "16.2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRods(kExampleKeys + c.change).status, kStatusBreak) << c.change;
    ExpectEcho(c.echoRow, c.echo);
    ExpectResults(c.values);
    EXPECT_EQ(RowText(25), Pad(kKeyHelp)) << c.change;
  }
}

TEST(ParallelRodsScreen, TwoNumbersOnOneLineAnswerTwoPrompts) {
  EXPECT_EQ(RunRods("100 2\r16 4\r").status, kStatusBreak);
  ExpectEcho(8, "L.  Length of rod = 2.0 metres     ");
  ExpectEcho(12, "S.  Spacing between rods = 4.0 metres     ");
  ExpectResults({"49.5", "26.5", "18.9", "14.9"});
}

// A result shorter by `shrink` characters: the unit's trailing blanks wipe the old tail
// as far as they reach, and what lies beyond stays.
TEST(ParallelRodsScreen, ShorterResultLeavesNoTraceWithinTheTrailingBlanks) {
  const struct {
    std::string resistivity;
    int shrink;  // old result length less the four of 49.5, 26.5, 18.9, 14.9
  } cases[] = {{"100000000", 6}, {"1000000000", 7}, {"10000000000", 8}, {"100000000000", 9}};
  const char* const newValues[4] = {"49.5", "26.5", "18.9", "14.9"};
  for (const auto& c : cases) {
    const std::string opening = c.resistivity + "\r2\r16\r4\r";
    RunRods(opening);
    std::string before[4];
    for (int i = 0; i < 4; ++i) {
      before[i] = RowText(kResultLines[i].row);
      const std::size_t valueStart = static_cast<std::size_t>(kResultLines[i].valueColumn - 1);
      ASSERT_EQ(before[i].find(' ', valueStart) - valueStart, std::size_t(4 + c.shrink));
    }
    RunRods(opening + "R100\r");
    for (int i = 0; i < 4; ++i) {
      const ResultLine& line = kResultLines[i];
      const std::string drawn = line.label + newValues[i] + line.unit;
      std::string expected = before[i];
      expected.replace(7, drawn.size(), drawn);
      EXPECT_EQ(RowText(line.row), expected) << c.resistivity << " row " << line.row;
      const bool clean = expected.find_first_not_of(' ', 7 + drawn.size()) == std::string::npos;
      EXPECT_EQ(clean, c.shrink <= line.trailingBlanks) << c.resistivity << " row " << line.row;
    }
  }
}

TEST(ParallelRodsScreen, KeysOutsideTheSetChangeNothing) {
  RunRods(kExampleKeys);
  const Snapshot before = TakeSnapshot();
  EXPECT_EQ(RunRods(kExampleKeys + "E7\r\x1b\x01xu ").status, kStatusBreak);
  ExpectSameScreen(before, TakeSnapshot());
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), 77);
}

TEST(ParallelRodsScreen, FieldLettersInEitherCaseReRunTheirField) {
  const struct {
    char key;
    std::string prompt;
  } cases[] = {
      {'R', " Enter resistivity of soil, ohm-metres ....    "},
      {'r', " Enter resistivity of soil, ohm-metres ....    "},
      {'L', " Enter length of rod, metres ....    "},
      {'l', " Enter length of rod, metres ....    "},
      {'D', " Enter diameter of rod, milli-metres ....    "},
      {'d', " Enter diameter of rod, milli-metres ....    "},
      {'S', " Enter spacing between rods, metres ....    "},
      {'s', " Enter spacing between rods, metres ....    "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRods(kExampleKeys + c.key).status, kStatusBreak) << c.key;
    EXPECT_EQ(RowText(25), Pad(c.prompt)) << c.key;
  }
}

TEST(ParallelRodsScreen, MReturnsWithKeyChoiceM) {
  for (const char* key : {"M", "m", "xm"}) {
    KeyChoice = ' ';
    EXPECT_EQ(RunRods(kExampleKeys + key).status, -1) << key;
    EXPECT_EQ(KeyChoice, 'M');
  }
}

TEST(ParallelRodsScreen, QEndsTheProgramWithStatusZero) {
  for (const char* key : {"Q", "q", "S8\rq"}) {
    EXPECT_EQ(RunRods(kExampleKeys + key).status, kStatusQuit) << key;
    ExpectBlankRow(16);
    EXPECT_EQ(CellAt(1, 25).background, kBlack);
  }
}

TEST(ParallelRodsScreen, FaultStopsWithTheResultsSoFarOnScreen) {
  const struct {
    std::string keys;
    int fault;
    const char* shown[4];  // nullptr: that result row is still empty
    int messageColumn, messageRow;
  } cases[] = {
      {"100\r2\r0\r4\r", 200, {}, 46, 12},            // D = 0
      {"100\r0\r16\r4\r", 200, {}, 46, 12},           // L = 0
      {"100\r2\r1e-306\r4\r", 205, {}, 46, 12},       // x beyond range
      {"100\r-2\r16\r4\r", 207, {"49.5"}, 58, 16},    // L / D negative
      {"100\r2\r16\r0\r", 200, {"49.5"}, 58, 16},     // S = 0
      {"100\r2\r16\r-2\r", 207, {"49.5"}, 58, 16},    // L / S = -1
      {"100\r1\r2000\r4\r", 200, {"14.0"}, 58, 16},   // Lambda = 0
      {"100\r-2\r16\r0\r", 207, {"49.5"}, 58, 16},    // ln for Lambda before / S
      {"100\r1\r2000\r-1\r", 207, {"14.0"}, 58, 16},  // ln(L / S + 1) before / Lambda
      {kExampleKeys + "S0\r", 200, {"49.5", "26.5", "18.9", "14.9"}, 58, 16},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunRods(c.keys).status, c.fault) << c.keys;
    for (int i = 0; i < 4; ++i) {
      if (c.shown[i] != nullptr) {
        ExpectResultLine(kResultLines[i], c.shown[i]);
      } else if (kResultLines[i].row != c.messageRow) {
        ExpectBlankRow(kResultLines[i].row);
      }
    }
    EXPECT_EQ(TextAt(c.messageColumn, c.messageRow, 18),
              "Runtime error " + std::to_string(c.fault) + " ")
        << c.keys;
  }
}

}  // namespace
