#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_screens.h"
#include "calculators/calculator_test_support.h"
#include "console/console.h"
#include "console/scripted_keys.h"
#include "formulas/plate.h"
#include "presets/screen_presets.h"

namespace {

ProgramEnd RunScreen(std::string_view keys) {
  return RunScripted(keys, PlateScreen);
}

struct PlateLine {
  int row;
  const char* label;
  const char* unit;
};

const PlateLine kLines[] = {
    {16, "Square plate or mat, laid on surface of soil = ", " ohms      "},
    {18, "Square plate buried, vertical, with top edge at surface = ", " ohms    "},
    {20, "Square plate very deeply buried, any orientation = ", " ohms    "},
};

// Label and unit light cyan, the value yellow, from column 8.
void ExpectPlateLine(int line, const std::string& value) {
  ExpectRow(8, kLines[line].row,
            {{kLines[line].label, kLightCyan}, {value, kYellow}, {kLines[line].unit, kLightCyan}});
}

void ExpectPlateLines(const std::string& surface, const std::string& upright,
                      const std::string& deep) {
  ExpectPlateLine(0, surface);
  ExpectPlateLine(1, upright);
  ExpectPlateLine(2, deep);
}

// Expected resistances worked out by hand as resistivity / side / constant.
struct PlateCase {
  const char* keys;
  double resistivity, side;
  double surface, upright, deep;
  const char *shownSurface, *shownUpright, *shownDeep;
};

const PlateCase kPlateCases[] = {
    {"100\r0.5\r", 100, 0.5, 112.83497884344148, 78.21666014861165, 56.41748942172074, "112.8",
     "78.2", "56.4"},
    {"10\r1\r", 10, 1, 5.6417489421720735, 3.9108330074305826, 2.8208744710860367, " 5.6", " 3.9",
     " 2.8"},
    {"0\r1\r", 0, 1, 0, 0, 0, " 0.0", " 0.0", " 0.0"},
};

TEST(PlateFormulas, DivideResistivityBySideAndTheSituationConstant) {
  for (const PlateCase& c : kPlateCases) {
    SCOPED_TRACE(c.keys);
    EXPECT_NEAR(PlateResistance(c.resistivity, c.side, kPlateOnSurface), c.surface, 1e-9);
    EXPECT_NEAR(PlateResistance(c.resistivity, c.side, kPlateUprightAtSurface), c.upright, 1e-9);
    EXPECT_NEAR(PlateResistance(c.resistivity, c.side, kPlateDeeplyBuried), c.deep, 1e-9);
  }
}

TEST(PlateScreen, ShowsTheThreeResistances) {
  for (const PlateCase& c : kPlateCases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, kStatusBreak);
    ExpectPlateLines(c.shownSurface, c.shownUpright, c.shownDeep);
  }
  // The values start in columns 55, 66 and 59.
  EXPECT_EQ(TextAt(55, 16, 4), " 0.0");
  EXPECT_EQ(TextAt(66, 18, 4), " 0.0");
  EXPECT_EQ(TextAt(59, 20, 4), " 0.0");
}

TEST(PlateScreen, DrawsTitleInstructionEchoesAndKeyHelp) {
  RunScreen("100\r0.5\r");
  ExpectBlankRow(1);
  ExpectRow(1, 2,
            {{"             RESISTANCE TO EARTH OF BURIED PLATES AND SURFACE MATS", kYellow}});
  ExpectBlankRow(3);
  ExpectRow(1, 4, {{"                        Enter all data on bottom line", kYellow}});
  ExpectRow(4, 6,
            {{"R.  Resistivity of Soil = ", kLightCyan},
             {"100.0", kYellow},
             {" ohm-metres        ", kLightCyan}});
  ExpectRow(
      4, 8,
      {{"S.  Side of square = ", kLightCyan}, {"0.5", kYellow}, {" metres         ", kLightCyan}});
  for (int row : {5, 7, 9, 10, 11, 12, 13, 14, 15, 17, 19, 21, 22, 23, 24}) ExpectBlankRow(row);
  const std::string help = " Change R(esistivity) or S(ide),          or M(enu), Q(uit) ....   ";
  EXPECT_EQ(RowText(25), Pad(help));
  EXPECT_EQ(CellAt(1, 25).colour, kLightGreen);
  EXPECT_EQ(CellAt(80, 25).background, kRed);
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), 68);
}

TEST(PlateScreen, ChangedFieldRedrawsItsEchoAndEveryLine) {
  const struct {
    const char* keys;
    int echoRow;
    const char* echo;
    const char *surface, *upright, *deep;
  } cases[] = {
      {"100\r0.5\rR10\r", 6, "R.  Resistivity of Soil = 10.0 ohm-metres", "11.3", " 7.8", " 5.6"},
      {"100\r0.5\rS1\r", 8, "S.  Side of square = 1.0 metres", "56.4", "39.1", "28.2"},
      {"100\r0.5\rr10\r", 6, "R.  Resistivity of Soil = 10.0 ohm-metres", "11.3", " 7.8", " 5.6"},
      {"100\r0.5\rs1\r", 8, "S.  Side of square = 1.0 metres", "56.4", "39.1", "28.2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, kStatusBreak);
    const std::string echo = c.echo;
    EXPECT_EQ(RowText(c.echoRow), std::string(3, ' ') + echo + std::string(77 - echo.size(), ' '));
    ExpectPlateLines(c.surface, c.upright, c.deep);
  }
}

TEST(PlateScreen, ShorterValuesLeaveNoTrace) {
  // All three lines shrink by 4 characters.
  RunScreen("1000000\r1\r");
  ExpectPlateLines("564174.9", "391083.3", "282087.4");
  RunScreen("1000000\r1\rR10\r");
  ExpectPlateLines(" 5.6", " 3.9", " 2.8");
  // The first line shrinks by 6, and the resistivity echo with it.
  RunScreen("20000000\r1\r");
  ExpectPlateLine(0, "11283497.9");
  RunScreen("20000000\r1\rR10\r");
  ExpectPlateLine(0, " 5.6");
  ExpectRow(4, 6,
            {{"R.  Resistivity of Soil = ", kLightCyan},
             {"10.0", kYellow},
             {" ohm-metres        ", kLightCyan}});
}

TEST(PlateScreen, TwoNumbersOnOneLineAnswerTwoPrompts) {
  RunScreen("100 0.5\r");
  ExpectPlateLines("112.8", "78.2", "56.4");
}

TEST(PlateScreen, KeysOutsideTheSetChangeNothing) {
  RunScreen("100\r0.5\r");
  const Snapshot before = TakeSnapshot();
  RunScreen("100\r0.5\rDL7\r\x1b \x01");
  ExpectSameScreen(before, TakeSnapshot());
}

TEST(PlateScreen, LeavesOnMAndQuitsOnQ) {
  const struct {
    const char* key;
    int status;
  } cases[] = {{"M", -1}, {"m", -1}, {"Q", kStatusQuit}, {"q", kStatusQuit}};
  for (const auto& c : cases) {
    KeyChoice = ' ';
    EXPECT_EQ(RunScreen(std::string("100\r0.5\r") + c.key).status, c.status) << c.key;
    if (c.status == -1) {
      EXPECT_EQ(KeyChoice, 'M') << c.key;
    } else {
      EXPECT_EQ(CellAt(1, 1), (Cell{' ', kLightGrey, kBlack})) << c.key;
    }
  }
}

// A division fault stops at the first line with its label written and yellow set, so
// the message stands where the value would, in yellow.
TEST(PlateScreen, FaultsStopAfterTheFirstLabel) {
  const struct {
    const char* keys;
    int fault;
    Position message;
    int messageColour;
    bool earlierLinesStay;  // rows 18 and 20 keep the previous pass, else blank
  } cases[] = {
      {"100\r0\r", 200, {55, 16}, kYellow, false},        // zero side
      {"1e10\r1e-300\r", 205, {55, 16}, kYellow, false},  // quotient beyond range
      {"100\r0.5\rS0\r", 200, {55, 16}, kYellow, true},   // on a later pass
      {"100\rx\r", 106, {1, 25}, kLightGreen, false},     // not a number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, c.fault);
    const Position at = FindOnScreen("Runtime error " + std::to_string(c.fault) + " at ");
    EXPECT_EQ(at, c.message);
    EXPECT_EQ(CellAt(at.column, at.row).colour, c.messageColour);
    if (c.fault != 106) {
      EXPECT_EQ(TextAt(8, 16, 47), kLines[0].label);
    }
    if (c.earlierLinesStay) {
      ExpectPlateLine(1, "78.2");
      ExpectPlateLine(2, "56.4");
    } else {
      ExpectBlankRow(18);
      ExpectBlankRow(20);
    }
  }
}

}  // namespace
