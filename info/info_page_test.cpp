/*
 * Runs page drawing and the key wait on scripted keys, then checks screen cells, cursor, exit
 * status and KeyChoice. The functions handed to RunScripted take no arguments, so each test passes
 * its page through testPage, and its prompt through testPrompt, before the run. An empty script
 * ends the run at the key wait, which leaves the page and prompt on screen to be checked.
 */
#include "info/info_page.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "presets/screen_presets.h"

namespace {

// The last line is highlighted but empty, so DrawInfoLines skips SetHighlight and row 4 must stay
// light cyan.
constexpr InfoLine kShortLines[] = {
    kBlankLine,
    HighlightedLine("  A TITLE"),
    NormalLine(" plain text"),
    HighlightedLine(""),
};

// 24 numbered lines, the last one ending in column 79.
struct FullPage {
  // Owns the characters that the views in lines point to, so a copied FullPage would still refer
  // to the original's texts.
  std::string texts[kInfoPageRows];
  InfoLine lines[kInfoPageRows];
  FullPage() {
    for (int row = 1; row <= kInfoPageRows; ++row) {
      texts[row - 1] = " line " + std::to_string(row);
      lines[row - 1] = NormalLine(texts[row - 1]);
    }
    // Replacing this text invalidates the view taken in the loop, so its line is built again
    // below.
    texts[kInfoPageRows - 1] = " " + std::string(78, 'z');
    lines[kInfoPageRows - 1] = NormalLine(texts[kInfoPageRows - 1]);
  }
};
FullPage full;

InfoPage testPage{kShortLines};
InfoPrompt testPrompt = ContinuePrompt;

void ShowTestPage() {
  ShowInfoPage(testPage, testPrompt);
}
void DrawTestPage() {
  DrawInfoLines(testPage);
}

// Text must not exceed 80 characters, or the padding length wraps round. Cells after the text keep
// the cleared colours: a 9-character yellow title leaves columns 10 to 80 light cyan.
void ExpectRowCells(int row, const std::string& text, int colour) {
  EXPECT_EQ(RowText(row), text + std::string(80 - text.size(), ' ')) << "row " << row;
  for (int column = 1; column <= 80; ++column) {
    const bool inText = column <= static_cast<int>(text.size());
    EXPECT_EQ(CellAt(column, row).colour, inText ? colour : kLightCyan) << column << "," << row;
    EXPECT_EQ(CellAt(column, row).background, kBlue) << column << "," << row;
  }
}

TEST(ShowInfoPage, DrawsLinesOnAClearedBodyAndThePromptBelow) {
  testPage = InfoPage{kShortLines};
  testPrompt = ContinuePrompt;
  EXPECT_EQ(RunScripted("", ShowTestPage).status, 255);
  ExpectRowCells(1, "", kLightCyan);
  ExpectRowCells(2, "  A TITLE", kYellow);
  ExpectRowCells(3, " plain text", kLightCyan);
  for (int row = 4; row <= 24; ++row) ExpectRowCells(row, "", kLightCyan);
  const std::string prompt = " C(ontinue) or Q(uit program) ....   ";
  EXPECT_EQ(RowText(25), prompt + std::string(80 - prompt.size(), ' '));
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(CellAt(column, 25).colour, kLightGreen);
    EXPECT_EQ(CellAt(column, 25).background, kRed);
  }
  EXPECT_EQ(CursorScreenRow(), 25);
  // The prompt is 37 characters long, so the cursor waits one column after it.
  EXPECT_EQ(CursorScreenColumn(), 38);
}

TEST(ShowInfoPage, MenuPromptLeavesTheCursorAtColumn34) {
  testPage = InfoPage{kShortLines};
  testPrompt = MenuPrompt;
  RunScripted("", ShowTestPage);
  EXPECT_EQ(TextAt(1, 25, 34), " M(enu) or Q(uit program) ....    ");
  EXPECT_EQ(CursorScreenRow(), 25);
  EXPECT_EQ(CursorScreenColumn(), 34);
}

TEST(ShowInfoPage, EndsTheLastLineOnlyWhenAsked) {
  const struct {
    bool finalLineEnd;
    // The last line is empty, so the cursor stays in column 1 of row 4, or of row 5 after a line
    // end.
    int column, row;
  } cases[] = {{false, 1, 4}, {true, 1, 5}};
  for (const auto& c : cases) {
    testPage = InfoPage{kShortLines, c.finalLineEnd};
    RunScripted("", DrawTestPage);
    EXPECT_EQ(CursorScreenColumn(), c.column) << c.finalLineEnd;
    EXPECT_EQ(CursorScreenRow(), c.row) << c.finalLineEnd;
  }
  testPage = InfoPage{std::span<const InfoLine>(kShortLines).first(3)};
  RunScripted("", DrawTestPage);
  EXPECT_EQ(CursorScreenColumn(), 12);
  EXPECT_EQ(CursorScreenRow(), 3);
}

TEST(ShowInfoPage, AFullPageDoesNotScroll) {
  testPage = InfoPage{full.lines};
  testPrompt = MenuPrompt;
  RunScripted("", ShowTestPage);
  for (int row = 1; row <= 24; ++row) ExpectRowCells(row, full.texts[row - 1], kLightCyan);
}

TEST(ShowInfoPage, ClearsWhatWasOnTheBody) {
  testPage = InfoPage{kShortLines};
  RunScripted("", [] {
    for (int row = 1; row <= 25; ++row) WriteText(std::string(79, '#'));
    ShowTestPage();
  });
  // The page has no text in rows 1 and 24, so only the clearing can remove the # characters there.
  ExpectRowCells(1, "", kLightCyan);
  ExpectRowCells(24, "", kLightCyan);
}

TEST(ShowInfoPage, WaitsForThePromptKeys) {
  const struct {
    InfoPrompt prompt;
    // A hex escape takes in every hex digit after it, so the space before the c keeps \x01 a key
    // of its own.
    const char* keys;
    // -1 when ShowInfoPage returns, 0 when Q ends the program, 255 when the keys run out.
    int status;
    // A refused key is stored too, in upper case: m at the continue prompt leaves M.
    char choice;
  } cases[] = {
      {ContinuePrompt, "C", -1, 'C'},  {ContinuePrompt, "c", -1, 'C'},
      {ContinuePrompt, "m", 255, 'M'}, {ContinuePrompt, "x7\r\x1b\x01 c", -1, 'C'},
      {MenuPrompt, "M", -1, 'M'},      {MenuPrompt, "m", -1, 'M'},
      {MenuPrompt, "c", 255, 'C'},     {MenuPrompt, "za\x01\rm", -1, 'M'},
      {ContinuePrompt, "q", 0, 'Q'},   {MenuPrompt, "Q", 0, 'Q'},
  };
  testPage = InfoPage{kShortLines};
  for (const auto& c : cases) {
    testPrompt = c.prompt;
    KeyChoice = ' ';
    EXPECT_EQ(RunScripted(c.keys, ShowTestPage).status, c.status) << c.keys;
    EXPECT_EQ(KeyChoice, c.choice) << c.keys;
  }
}

TEST(ShowInfoPage, QuitClearsTheWholeScreenToGreyOnBlack) {
  testPage = InfoPage{kShortLines};
  testPrompt = ContinuePrompt;
  EXPECT_EQ(RunScripted("Q", ShowTestPage).status, 0);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(CellAt(column, row), (Cell{' ', kLightGrey, kBlack})) << column << "," << row;
  EXPECT_EQ(CursorScreenColumn(), 1);
  EXPECT_EQ(CursorScreenRow(), 1);
}

TEST(FitsFullBody, RejectsLongLinesAndLongPages) {
  static constexpr InfoLine kTooWide[] = {NormalLine(
      " 0123456789012345678901234567890123456789012345678901234567890123456789012345678")};
  static_assert(!FitsFullBody(kTooWide));
  EXPECT_FALSE(FitsFullBody(std::span<const InfoLine>(kTooWide)));
  // 25 blank rows are one too many; the first 24 just fit.
  InfoLine tooMany[kInfoPageRows + 1] = {};
  EXPECT_FALSE(FitsFullBody(tooMany));
  EXPECT_TRUE(FitsFullBody(std::span<const InfoLine>(tooMany).first(kInfoPageRows)));
  EXPECT_TRUE(FitsFullBody(full.lines));
}

}  // namespace
