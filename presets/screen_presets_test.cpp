#include "presets/screen_presets.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/scripted_keys.h"

namespace {

TEST(RegionPresets, SetRegionColoursAndClearing) {
  const struct {
    void (*preset)();
    int firstRow, lastRow, background, text;
    bool clears;
  } cases[] = {
      {OpenFullBody, 1, 24, kBlue, kLightCyan, false},
      {OpenPromptLine, 25, 25, kRed, kLightGreen, true},
      {OpenTitleBand, 1, 3, kBlue, kYellow, true},
      {OpenDataArea, 4, 24, kBlue, kLightCyan, false},
  };
  for (const auto& c : cases) {
    ResetConsole();
    for (int row = 1; row <= 25; ++row) {
      GotoXY(1, row);
      WriteText("#");
    }
    GotoXY(40, 10);
    c.preset();
    EXPECT_EQ(CurrentBackground(), c.background);
    EXPECT_EQ(CurrentTextColour(), c.text);
    EXPECT_EQ(CursorScreenColumn(), 1);
    EXPECT_EQ(CursorScreenRow(), c.firstRow);
    EXPECT_EQ(RegionRows(), c.lastRow - c.firstRow + 1);
    for (int row = 1; row <= 25; ++row) {
      const bool cleared = c.clears && row >= c.firstRow && row <= c.lastRow;
      EXPECT_EQ(CellAt(1, row).ch, cleared ? ' ' : '#') << "row " << row;
      if (cleared) {
        EXPECT_EQ(CellAt(80, row).background, c.background);
      }
    }
  }
}

TEST(RegionPresets, DataAreaPositionsAreOffsetByThreeRows) {
  ResetConsole();
  OpenDataArea();
  GotoXY(4, 3);
  EXPECT_EQ(CursorScreenColumn(), 4);
  EXPECT_EQ(CursorScreenRow(), 6);
}

TEST(ColourPresets, SetTheirColours) {
  ResetConsole();
  TextBackground(kRed);
  SetHighlight();
  EXPECT_EQ(CurrentTextColour(), kYellow);
  EXPECT_EQ(CurrentBackground(), kRed);
  SetNormal();
  EXPECT_EQ(CurrentTextColour(), kLightCyan);
  SetMenuLetter();
  EXPECT_EQ(CurrentTextColour(), kBlack);
  EXPECT_EQ(CurrentBackground(), kGreen);
  SetMenuText();
  EXPECT_EQ(CurrentTextColour(), kLightCyan);
  EXPECT_EQ(CurrentBackground(), kBlue);
}

TEST(ReadChoice, SkipsKeysOutsideTheSetAndAcceptsLowerCase) {
  const ProgramEnd end = RunScripted(
      "x1\r\x1b"
      "\x01"
      "m",
      [] {
        ReadChoice("MQ");
        throw ProgramEnd{42};
      });
  EXPECT_EQ(end.status, 42);
  EXPECT_EQ(KeyChoice, 'M');
}

TEST(ReadChoice, WaitsWhileNoAllowedKeyCame) {
  EXPECT_EQ(RunScripted("abc", [] { ReadChoice("MQ"); }).status, 255);
}

TEST(QuitProgram, ClearsWholeScreenToLightGreyOnBlackAndEndsWithZero) {
  const ProgramEnd end = RunScripted("", [] {
    OpenFullBody();
    ClrScr();
    WriteText("text");
    OpenPromptLine();
    QuitProgram();
  });
  EXPECT_EQ(end.status, 0);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(CellAt(column, row), (Cell{' ', kLightGrey, kBlack})) << column << "," << row;
  EXPECT_EQ(CursorScreenColumn(), 1);
  EXPECT_EQ(CursorScreenRow(), 1);
}

}  // namespace
