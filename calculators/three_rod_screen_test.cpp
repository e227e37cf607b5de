#include <gtest/gtest.h>

#include <string>

#include "calculators/calculator_screens.h"
#include "calculators/calculator_test_support.h"
#include "console/console.h"
#include "console/scripted_keys.h"
#include "entry/parameter_store.h"
#include "formulas/one_rod.h"
#include "formulas/three_rod.h"
#include "presets/screen_presets.h"

namespace {

ProgramEnd RunScreen(std::string_view keys) {
  return RunScripted(keys, ThreeRodScreen);
}

// Rod values in yellow between light-cyan labels, on screen row 20.
void ExpectRodsShown(const std::string& a, const std::string& b, const std::string& c) {
  ExpectRow(1, 20,
            {{"       Rod A = ", kLightCyan},
             {a, kYellow},
             {" ohms", kLightCyan},
             {"    Rod B = ", kLightCyan},
             {b, kYellow},
             {" ohms", kLightCyan},
             {"    Rod C = ", kLightCyan},
             {c, kYellow},
             {" ohms         ", kLightCyan}});
}

// Label and unit yellow, the value light cyan, on screen row 22.
void ExpectResistivityShown(const std::string& value) {
  ExpectRow(8, 22,
            {{"Soil resistivity averaged over the site = ", kYellow},
             {value, kLightCyan},
             {" ohm-metres       ", kYellow}});
}

constexpr const char* kFirstReadings = "2\r16\r0.6\r95\r120\r135\r";

// Expected figures worked out by hand from the pair equations and ln(...) / 2 / pi / L.
struct ReadingsCase {
  const char* keys;
  double leads, ab, ac, bc;
  double rodA, rodB, rodC, resistivity;
  const char *shownA, *shownB, *shownC, *shownResistivity;
};

const ReadingsCase kReadingsCases[] = {
    {"2\r16\r0.6\r95\r120\r135\r", 0.6, 95, 120, 135, 39.7, 54.7, 79.7, 117.34736828406825, "39.7",
     "54.7", "79.7", "117.3"},
    {"2\r16\r0.6\r95\r120\r135\rZ250\r", 0.6, 95, 120, 250, -17.8, 112.2, 137.2, 156.10367888908792,
     "-17.8", "112.2", "137.2", "156.1"},
    {"2\r16\r0.4\r100\r110\r120\r", 0.4, 100, 110, 120, 44.8, 54.8, 64.8, 110.80934719069968,
     "44.8", "54.8", "64.8", "110.8"},
};

TEST(ThreeRodFormulas, SeparateTheRodsAndAverageThemIntoAResistivity) {
  const double x = RodLengthOverRadius(2, 16);
  EXPECT_DOUBLE_EQ(x, 250);
  const double k = ThreeRodFactor(x, 2);
  EXPECT_NEAR(k, 0.49454311742935164, 1e-12);
  for (const ReadingsCase& c : kReadingsCases) {
    SCOPED_TRACE(c.keys);
    const double a = RodOwnResistance(c.ab, c.ac, c.bc, c.leads);
    const double b = RodOwnResistance(c.ab, c.bc, c.ac, c.leads);
    const double r = RodOwnResistance(c.ac, c.bc, c.ab, c.leads);
    EXPECT_NEAR(a, c.rodA, 1e-9);
    EXPECT_NEAR(b, c.rodB, 1e-9);
    EXPECT_NEAR(r, c.rodC, 1e-9);
    EXPECT_NEAR(SiteResistivity(a, b, r, k), c.resistivity, 1e-9);
  }
}

TEST(ThreeRodScreen, ShowsRodsAndSiteResistivityAndStoresThem) {
  for (const ReadingsCase& c : kReadingsCases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, kStatusBreak);
    ExpectRodsShown(c.shownA, c.shownB, c.shownC);
    ExpectResistivityShown(c.shownResistivity);
    EXPECT_NEAR(ParameterStore.RodA, c.rodA, 1e-9);
    EXPECT_NEAR(ParameterStore.RodB, c.rodB, 1e-9);
    EXPECT_NEAR(ParameterStore.RodC, c.rodC, 1e-9);
    EXPECT_NEAR(ParameterStore.RodFactorStore, 0.49454311742935164, 1e-12);
    EXPECT_NEAR(ParameterStore.Resistivity, c.resistivity, 1e-9);
  }
}

TEST(ThreeRodScreen, DrawsTitleInstructionsEchoesAndKeyHelp) {
  RunScreen(kFirstReadings);
  ExpectBlankRow(1);
  ExpectRow(1, 2,
            {{"             THE \"THREE RODS\" METHOD OF MEASURING EARTH RESISTIVITY", kYellow}});
  ExpectBlankRow(3);
  ExpectRow(1, 4,
            {{" All three rods are at the same depth and have the same diameter. They must be",
              kLightCyan}});
  ExpectRow(1, 5,
            {{" spaced apart not less than four times their depth. They may be arrayed in any",
              kLightCyan}});
  ExpectRow(1, 6,
            {{" convenient triangular formation.  Enter all data on bottom line.", kLightCyan}});
  const struct {
    int row;
    const char *label, *value, *unit;
  } echoes[] = {
      {8, "L.  Length of rod = ", "2.0", " metres     "},
      {10, "D.  Diameter of rod = ", " 16", " milli-metres     "},
      {12, "T.  Test leads loop resistance = ", "0.6", " ohms      "},
      {14, "X.  Resistance measured between A and B = ", "95.0", " ohms      "},
      {16, "Y.  Resistance measured between A and C = ", "120.0", " ohms      "},
      {18, "Z.  Resistance measured between B and C = ", "135.0", " ohms      "},
  };
  for (const auto& e : echoes)
    ExpectRow(4, e.row, {{e.label, kLightCyan}, {e.value, kYellow}, {e.unit, kLightCyan}});
  for (int row : {7, 9, 11, 13, 15, 17, 19, 21, 23, 24}) ExpectBlankRow(row);
  const std::string help =
      " L(en), D(ia), T(est Leads), X(AB), Y(AC), Z(BC)   M(enu), Q(uit) ..   ";
  EXPECT_EQ(RowText(25), Pad(help));
  EXPECT_EQ(CellAt(1, 25).colour, kLightGreen);
  EXPECT_EQ(CellAt(80, 25).background, kRed);
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), 72);
}

TEST(ThreeRodScreen, EveryFieldLetterReRunsItsFieldAndRecomputes) {
  const struct {
    const char* change;
    int echoRow;
    const char* echo;  // label and value as the field echoes them
    const char *a, *b, *c, *resistivity;
  } cases[] = {
      {"L1\r", 8, "L.  Length of rod = 1.0", "39.7", "54.7", "79.7", "66.0"},
      {"D20\r", 10, "D.  Diameter of rod =  20", "39.7", "54.7", "79.7", "121.7"},
      {"T0\r", 12, "T.  Test leads loop resistance = 0.0", "40.0", "55.0", "80.0", "118.0"},
      {"X100\r", 14, "X.  Resistance measured between A and B = 100.0", "42.2", "57.2", "77.2",
       "119.0"},
      {"Y100\r", 16, "Y.  Resistance measured between A and C = 100.0", "29.7", "64.7", "69.7",
       "110.6"},
      {"Z100\r", 18, "Z.  Resistance measured between B and C = 100.0", "57.2", "37.2", "62.2",
       "105.6"},
      // Lower-case letters choose like capitals.
      {"l1\r", 8, "L.  Length of rod = 1.0", "39.7", "54.7", "79.7", "66.0"},
      {"d20\r", 10, "D.  Diameter of rod =  20", "39.7", "54.7", "79.7", "121.7"},
      {"t0\r", 12, "T.  Test leads loop resistance = 0.0", "40.0", "55.0", "80.0", "118.0"},
      {"x100\r", 14, "X.  Resistance measured between A and B = 100.0", "42.2", "57.2", "77.2",
       "119.0"},
      {"y100\r", 16, "Y.  Resistance measured between A and C = 100.0", "29.7", "64.7", "69.7",
       "110.6"},
      {"z100\r", 18, "Z.  Resistance measured between B and C = 100.0", "57.2", "37.2", "62.2",
       "105.6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    EXPECT_EQ(RunScreen(std::string(kFirstReadings) + c.change).status, kStatusBreak);
    EXPECT_EQ(TextAt(4, c.echoRow, static_cast<int>(std::string(c.echo).size())), c.echo);
    ExpectRodsShown(c.a, c.b, c.c);
    ExpectResistivityShown(c.resistivity);
  }
}

TEST(ThreeRodScreen, ShorterResultsLeaveNoTrace) {
  // The three rods together shrink by 9 characters, from a line one column too long
  // for the row, and the site resistivity by 3.
  RunScreen("2\r16\r0\r2000\r2000\r2000\r");
  ExpectRodsShown("1000.0", "1000.0", "1000.0");
  ExpectResistivityShown("2022.1");
  RunScreen("2\r16\r0\r2000\r2000\r2000\rT1998\r");
  ExpectRodsShown("1.0", "1.0", "1.0");
  ExpectResistivityShown("2.0");
  // The site resistivity shrinks by 7 characters.
  RunScreen("1e8\r16\r0\r4\r4\r4\r");
  ExpectResistivityShown("52486409.9");
  RunScreen("1e8\r16\r0\r4\r4\r4\rL2\r");
  ExpectRodsShown("2.0", "2.0", "2.0");
  ExpectResistivityShown("4.0");
}

TEST(ThreeRodScreen, TwoNumbersOnOneLineAnswerTwoPrompts) {
  RunScreen("2 16\r0.6 95\r120\r135\r");
  EXPECT_EQ(TextAt(24, 8, 3), "2.0");
  EXPECT_EQ(TextAt(26, 10, 3), " 16");
  EXPECT_EQ(TextAt(46, 14, 4), "95.0");
  ExpectRodsShown("39.7", "54.7", "79.7");
  ExpectResistivityShown("117.3");
}

TEST(ThreeRodScreen, KeysOutsideTheSetChangeNothing) {
  RunScreen(kFirstReadings);
  const Snapshot before = TakeSnapshot();
  RunScreen(std::string(kFirstReadings) + "RS9\r\x1b \x01");
  ExpectSameScreen(before, TakeSnapshot());
}

TEST(ThreeRodScreen, LeavesOnMAndQuitsOnQ) {
  const struct {
    const char* key;
    int status;
  } cases[] = {{"M", -1}, {"m", -1}, {"Q", kStatusQuit}, {"q", kStatusQuit}};
  for (const auto& c : cases) {
    KeyChoice = ' ';
    EXPECT_EQ(RunScreen(std::string(kFirstReadings) + c.key).status, c.status) << c.key;
    if (c.status == -1) {
      EXPECT_EQ(KeyChoice, 'M') << c.key;
    } else {
      EXPECT_EQ(CellAt(1, 1), (Cell{' ', kLightGrey, kBlack})) << c.key;
    }
  }
}

TEST(ThreeRodScreen, FaultsStopWithWhatIsDrawnSoFar) {
  const struct {
    const char* keys;
    int fault;
    Position message;
    bool rodsDrawn;
    const char* resistivityLeft;  // "" for a blank row 22
  } cases[] = {
      // Zero diameter: x divides by zero, after the rods line.
      {"2\r0\r0.6\r95\r120\r135\r", 200, {76, 20}, true, ""},
      // Zero length: x and the logarithm are 0, the division by L faults.
      {"0\r16\r0.6\r95\r120\r135\r", 200, {76, 20}, true, ""},
      // x beyond range, after the rods line.
      {"1e10\r1e-300\r0.6\r95\r120\r135\r", 205, {76, 20}, true, ""},
      // On a later pass the earlier site resistivity stays.
      {"2\r16\r0.6\r95\r120\r135\rD0\r", 200, {76, 20}, true, "117.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScreen(c.keys).status, c.fault);
    EXPECT_EQ(FindOnScreen("Runtime error " + std::to_string(c.fault) + " at "), c.message);
    if (c.rodsDrawn) {
      EXPECT_EQ(RowText(20).substr(0, 75),
                "       Rod A = 39.7 ohms    Rod B = 54.7 ohms    Rod C = 79.7 ohms         ");
    } else {
      ExpectBlankRow(20);
    }
    if (*c.resistivityLeft == '\0') {
      ExpectBlankRow(22);
    } else {
      ExpectResistivityShown(c.resistivityLeft);
    }
  }
}

}  // namespace
