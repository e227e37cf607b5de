// The keys of the five information screens: C to go on, M back to the menu, Q to quit.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "info/info_screens.h"
#include "info/info_screens_test_support.h"
#include "presets/screen_presets.h"

namespace {

struct Snapshot {
  Screen cells;
  int column, row;
  bool operator==(const Snapshot& other) const {
    if (column != other.column || row != other.row) return false;
    for (int r = 0; r < kScreenRows; ++r)
      for (int c = 0; c < kScreenColumns; ++c)
        if (!(cells.cells[r][c] == other.cells.cells[r][c])) return false;
    return true;
  }
};

Snapshot TakeSnapshot() {
  return Snapshot{ScreenCells(), CursorScreenColumn(), CursorScreenRow()};
}

void (*screenUnderTest)() = nullptr;

void RunScreen() {
  screenUnderTest();
}
void RunScreenTwice() {
  screenUnderTest();
  screenUnderTest();
}

// Runs the screen with the keys; returns the status and the screen it left.
int RunWithKeys(void (*screen)(), const char* keys, Snapshot& shown, void (*runner)() = RunScreen) {
  screenUnderTest = screen;
  KeyChoice = ' ';
  const int status = RunScripted(keys, runner).status;
  shown = TakeSnapshot();
  return status;
}

constexpr const char* kJunkKeys = "x7\r\x1b\x01 zb";

struct KeyCase {
  const char* keys;
  int status;       // 255: still waiting when the keys ran out; -1: returned to the menu
  char choice;      // KeyChoice afterwards: the last key read, in upper case
  bool onLastPage;  // the screen left is the last page, else the first
};

const struct {
  const char* name;
  void (*screen)();
  bool twoPages;
} kScreens[] = {
    {"A", MeasuringNotesScreen, true}, {"J", RadioFrequencyNotesScreen, true},
    {"E", WennerNoteScreen, false},    {"B", TerrainTableScreen, false},
    {"C", MaterialTableScreen, false},
};

const KeyCase kTwoPageCases[] = {
    {"m", 255, 'M', false},  // M is ignored on a first page
    {"M", 255, 'M', false},
    {kJunkKeys, 255, 'B', false},  // keys outside the prompt change nothing
    {"mxMz", 255, 'Z', false},
    {"cc", 255, 'C', true},  // C is ignored on a last page
    {"Cx7\r\x1b\x01 C", 255, 'C', true},
    {"cm", -1, 'M', true},  // back to the menu with the last page still shown
    {"CM", -1, 'M', true},
    {"cxcm", -1, 'M', true},
    {"mc1M", -1, 'M', true},
};

const KeyCase kOnePageCases[] = {
    {"c", 255, 'C', false}, {"C", 255, 'C', false}, {kJunkKeys, 255, 'B', false},
    {"m", -1, 'M', false},  {"M", -1, 'M', false},  {"c9\rm", -1, 'M', false},
};

TEST(InfoScreenKeys, MoveOnReturnOrChangeNothing) {
  for (const auto& screen : kScreens) {
    Snapshot firstPage, secondPage;
    ASSERT_EQ(RunWithKeys(screen.screen, "", firstPage), 255) << screen.name;
    if (screen.twoPages) {
      ASSERT_EQ(RunWithKeys(screen.screen, "c", secondPage), 255) << screen.name;
      EXPECT_FALSE(firstPage == secondPage) << screen.name;
    }
    const std::span<const KeyCase> cases =
        screen.twoPages ? std::span<const KeyCase>(kTwoPageCases) : kOnePageCases;
    for (const KeyCase& c : cases) {
      Snapshot shown;
      EXPECT_EQ(RunWithKeys(screen.screen, c.keys, shown), c.status)
          << screen.name << " " << c.keys;
      EXPECT_EQ(KeyChoice, c.choice) << screen.name << " " << c.keys;
      const Snapshot& expected = c.onLastPage ? secondPage : firstPage;
      EXPECT_TRUE(shown == expected) << screen.name << " " << c.keys;
    }
  }
}

TEST(InfoScreenKeys, QuitFromAnyPageClearsTheScreenAndEndsWithZero) {
  for (const auto& screen : kScreens) {
    const char* lastKeys = screen.twoPages ? "mq" : "zq";  // M would return from one page
    for (const char* keys : {"q", "Q", "x1Q", "cq", "cQ", lastKeys}) {
      Snapshot shown;
      EXPECT_EQ(RunWithKeys(screen.screen, keys, shown), 0) << screen.name << " " << keys;
      EXPECT_EQ(KeyChoice, 'Q');
      for (int row = 1; row <= kScreenRows; ++row)
        for (int column = 1; column <= kScreenColumns; ++column)
          ASSERT_EQ(CellAt(column, row), (Cell{' ', kLightGrey, kBlack}))
              << screen.name << " " << keys << " " << column << "," << row;
      EXPECT_EQ(shown.column, 1);
      EXPECT_EQ(shown.row, 1);
    }
  }
}

TEST(InfoScreenKeys, EveryCallStartsAtTheFirstPage) {
  for (const auto& screen : kScreens) {
    Snapshot firstPage, again;
    RunWithKeys(screen.screen, "", firstPage);
    const char* keys = screen.twoPages ? "cm" : "m";
    EXPECT_EQ(RunWithKeys(screen.screen, keys, again, RunScreenTwice), 255) << screen.name;
    EXPECT_TRUE(again == firstPage) << screen.name;
  }
}

TEST(InfoScreenKeys, ReturnLeavesThePromptLineActive) {
  for (const auto& screen : kScreens) {
    Snapshot shown;
    ASSERT_EQ(RunWithKeys(screen.screen, screen.twoPages ? "cm" : "m", shown), -1) << screen.name;
    EXPECT_EQ(RegionRows(), 1) << screen.name;
    EXPECT_EQ(CurrentBackground(), kRed) << screen.name;
    EXPECT_EQ(CurrentTextColour(), kLightGreen) << screen.name;
    EXPECT_EQ(TrimmedRow(25), " M(enu) or Q(uit program) ....") << screen.name;
    EXPECT_EQ(shown.column, 34) << screen.name;
  }
}

}  // namespace
