/*
 * Runs the menu loop on scripted keys and compares the screen it leaves, cell by cell, with what
 * is expected. The tests cover the first drawing, keys that must do nothing, quitting, and the way
 * into each screen and back. A script that runs out while the program still waits for a key ends
 * with status 255, which is how the tests tell waiting at the menu from quitting, status 0.
 */
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "presets/screen_presets.h"

namespace {

ProgramEnd RunMenu(std::string_view keys) {
  return RunScripted(keys, [] { MainMenuLoop(); });
}

// Expects the text padded with blanks to 80 columns, so it may not be longer than that. Colours
// are compared only under the text itself: for an empty text just the blanks are checked.
void ExpectRow(int row, const std::string& text, int colour, int background) {
  EXPECT_EQ(RowText(row), text + std::string(80 - text.size(), ' ')) << "row " << row;
  for (int column = 1; column <= static_cast<int>(text.size()); ++column) {
    EXPECT_EQ(CellAt(column, row).colour, colour) << column << "," << row;
    EXPECT_EQ(CellAt(column, row).background, background) << column << "," << row;
  }
}

TEST(MainMenu, DrawsBannerTitleMenuAndPrompt) {
  EXPECT_EQ(RunMenu("").status, 255);
  for (int row : {1, 3}) ExpectRow(row, "", kLightGreen, kBlue);
  const std::string banner = RowText(2);
  EXPECT_EQ(banner.substr(0, 27), " Program Name: SOILOHMS.exe");
  // The banner has 79 characters, so column 80, index 79 here, stays blank.
  EXPECT_EQ(banner[79], ' ');
  EXPECT_EQ(CellAt(79, 2).colour, kLightGreen);
  EXPECT_EQ(CellAt(80, 2).background, kBlue);
  ExpectRow(4, "", kLightCyan, kBlue);
  ExpectRow(5, "  MEASUREMENT OF SOIL RESISTIVITY & CALCULATION OF EARTH ELECTRODE RESISTANCE",
            kYellow, kBlue);
  ExpectRow(7, "     MENU", kLightCyan, kBlue);
  for (int row : {6, 8, 19, 24}) ExpectRow(row, "", kLightCyan, kBlue);
  EXPECT_EQ(RowText(9).substr(0, 63),
            " A.  Simple methods of measuring resistance between electrodes.");
  EXPECT_EQ(RowText(18).substr(0, 64),
            " J.  Note on behaviour of earth electrodes at radio frequencies.");
  for (int row = 9; row <= 18; ++row) {
    // Row 9 holds A and row 18 holds J: 'A' + 18 - 9 is 'J'.
    EXPECT_EQ(RowText(row).substr(0, 3), std::string(" ") + char('A' + row - 9) + ".");
    // The label, a blank, the letter and a full stop, is black on green; the item's text starts in
    // column 4.
    for (int column = 1; column <= 3; ++column)
      EXPECT_EQ(CellAt(column, row), (Cell{RowText(row)[column - 1], kBlack, kGreen}));
    EXPECT_EQ(CellAt(4, row).colour, kLightCyan);
    EXPECT_EQ(CellAt(4, row).background, kBlue);
    EXPECT_EQ(CellAt(80, row).background, kBlue);
  }
  const std::string prompt = " Select from above menu  A to J         or Q(uit program) ....   ";
  EXPECT_EQ(RowText(25), prompt + std::string(80 - prompt.size(), ' '));
  for (int column = 1; column <= 80; ++column) {
    // " Select from above menu " fills columns 1 to 24, so the eight characters of " A to J "
    // stand in 25 to 32.
    const bool letters = column >= 25 && column <= 32;
    EXPECT_EQ(CellAt(column, 25).colour, letters ? kBlack : kLightGreen) << column;
    EXPECT_EQ(CellAt(column, 25).background, letters ? kGreen : kRed) << column;
  }
  EXPECT_EQ(CursorScreenRow(), 25);
  // The cursor waits in the column just after the prompt.
  EXPECT_EQ(CursorScreenColumn(), static_cast<int>(prompt.size()) + 1);
}

TEST(MainMenu, IgnoresKeysOutsideTheMenu) {
  RunMenu("");
  // A copy, because the next run draws on the same console.
  const Screen before = ScreenCells();
  // K is the first letter after the last item, J; the rest are a digit, Enter, Escape, a control
  // character, a lower-case letter and a blank.
  EXPECT_EQ(RunMenu("K1\r\x1b\x01z ").status, 255);
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kScreenColumns; ++column)
      ASSERT_EQ(ScreenCells().cells[row][column], before.cells[row][column]);
}

TEST(MainMenu, QuitsWithEitherCase) {
  // In the last script the x is ignored and the q after it still quits.
  for (const char* keys : {"q", "Q", "xq"}) {
    EXPECT_EQ(RunMenu(keys).status, 0) << keys;
    // Quitting leaves a cleared screen, black even where the red prompt was.
    EXPECT_EQ(RowText(2), std::string(80, ' '));
    EXPECT_EQ(CellAt(1, 25).background, kBlack);
  }
}

// Each letter with the keys that take its screen back to the menu with M.
TEST(MainMenu, LettersComeBackToTheRedrawnMenu) {
  const struct {
    char letter;
    const char* keysBack;
  } cases[] = {
      {'a', "cm"},
      {'b', "m"},
      {'c', "m"},
      {'d', "1.5 16 50\rm"},
      {'e', "m"},
      {'f', "2 16 0.6 95 120 135\rm"},
      {'g', "100 0.5\rm"},
      {'h', "100 2 16 4\rm"},
      {'i', "1000 10 2 100\rm"},
      {'j', "cm"},
  };
  RunMenu("");
  const Screen menu = ScreenCells();
  const int menuColumn = CursorScreenColumn();
  const std::string menuPrompt = RowText(25);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letter);
    // The letter alone: the keys run out inside the opened screen, so its prompt row is the one
    // left to compare.
    RunMenu(std::string(1, c.letter));
    EXPECT_NE(RowText(25), menuPrompt) << "the letter opens its screen";
    // Still waiting at the menu once the keys run out: the loop went round again.
    EXPECT_EQ(RunMenu(std::string(1, c.letter) + c.keysBack).status, 255);
    EXPECT_EQ(CursorScreenRow(), 25);
    EXPECT_EQ(CursorScreenColumn(), menuColumn);
    for (int row = 0; row < kScreenRows; ++row)
      for (int column = 0; column < kScreenColumns; ++column)
        ASSERT_EQ(ScreenCells().cells[row][column], menu.cells[row][column])
            << column << "," << row;
  }
}

}  // namespace
