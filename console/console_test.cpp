#include "console/console.h"

#include <gtest/gtest.h>

#include <cctype>

#include "console/scripted_keys.h"
#include "formulas/checked_math.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }
};

TEST_F(ConsoleTest, StartsBlankLightGreyOnBlackWithCursorTopLeft) {
  EXPECT_EQ(CellAt(1, 1), (Cell{' ', kLightGrey, kBlack}));
  EXPECT_EQ(CellAt(80, 25), (Cell{' ', kLightGrey, kBlack}));
  EXPECT_EQ(CursorScreenColumn(), 1);
  EXPECT_EQ(CursorScreenRow(), 1);
}

TEST_F(ConsoleTest, WritesInCurrentColoursAndAdvances) {
  TextColor(kYellow);
  TextBackground(kBlue);
  WriteText("ab");
  EXPECT_EQ(CellAt(1, 1), (Cell{'a', kYellow, kBlue}));
  EXPECT_EQ(CellAt(2, 1), (Cell{'b', kYellow, kBlue}));
  EXPECT_EQ(WhereX(), 3);
}

TEST_F(ConsoleTest, WrapsAsSoonAsTheRightmostColumnIsWritten) {
  GotoXY(2, 1);
  WriteText(std::string(79, 'x'));
  EXPECT_EQ(CellAt(80, 1).ch, 'x');
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 2);
  WriteLine();  // leaves row 2 empty
  EXPECT_EQ(WhereY(), 3);
  EXPECT_EQ(RowText(2), std::string(80, ' '));
}

TEST_F(ConsoleTest, ScrollsOnlyTheRegionAndBlanksItsBottomRowInCurrentColours) {
  WriteText("outside above");
  Window(1, 4, 80, 6);
  TextBackground(kBlue);
  for (const char* text : {"one", "two", "three"}) {
    WriteText(text);
    WriteLine();
  }
  EXPECT_EQ(TextAt(1, 4, 3), "two");
  EXPECT_EQ(TextAt(1, 5, 5), "three");
  EXPECT_EQ(CellAt(1, 6), (Cell{' ', kLightGrey, kBlue}));
  EXPECT_EQ(TextAt(1, 1, 13), "outside above");
  EXPECT_EQ(CellAt(1, 7), (Cell{' ', kLightGrey, kBlack}));
  EXPECT_EQ(WhereX(), 1);
  EXPECT_EQ(WhereY(), 3);
}

TEST_F(ConsoleTest, LineEndInOneRowRegionBlanksTheRow) {
  Window(1, 25, 80, 25);
  WriteText("prompt");
  TextBackground(kRed);
  WriteLine();
  EXPECT_EQ(RowText(25), std::string(80, ' '));
  EXPECT_EQ(CellAt(1, 25).background, kRed);
  EXPECT_EQ(CursorScreenColumn(), 1);
  EXPECT_EQ(CursorScreenRow(), 25);
}

TEST_F(ConsoleTest, ClearFillsOnlyTheRegion) {
  Window(10, 2, 12, 3);
  TextBackground(kGreen);
  ClrScr();
  EXPECT_EQ(CellAt(10, 2).background, kGreen);
  EXPECT_EQ(CellAt(12, 3).background, kGreen);
  EXPECT_EQ(CellAt(9, 2).background, kBlack);
  EXPECT_EQ(CellAt(13, 3).background, kBlack);
  EXPECT_EQ(CellAt(10, 4).background, kBlack);
}

TEST_F(ConsoleTest, IgnoresInvalidWindows) {
  Window(1, 4, 80, 24);
  GotoXY(5, 5);
  struct {
    int x1, y1, x2, y2;
  } const invalid[] = {{5, 1, 4, 2}, {1, 5, 80, 4}, {0, 1, 80, 25}, {1, 1, 81, 25}, {1, 1, 80, 26}};
  for (const auto& w : invalid) {
    Window(w.x1, w.y1, w.x2, w.y2);
    EXPECT_EQ(CursorScreenColumn(), 5);
    EXPECT_EQ(CursorScreenRow(), 8);
  }
}

TEST_F(ConsoleTest, GotoIsRelativeToRegionAndIgnoredOutsideIt) {
  Window(1, 4, 80, 24);
  GotoXY(4, 3);
  EXPECT_EQ(CursorScreenColumn(), 4);
  EXPECT_EQ(CursorScreenRow(), 6);
  for (auto [x, y] : {std::pair{0, 1}, {1, 0}, {81, 1}, {1, 22}}) {
    GotoXY(x, y);
    EXPECT_EQ(CursorScreenColumn(), 4);
    EXPECT_EQ(CursorScreenRow(), 6);
  }
  // The region's last column and row are inside it: column 80 of the screen, row 24.
  GotoXY(80, 21);
  EXPECT_EQ(CursorScreenColumn(), 80);
  EXPECT_EQ(CursorScreenRow(), 24);
}

TEST(UpCase, ChangesOnlyLowerCaseLetters) {
  EXPECT_EQ(UpCase('a'), 'A');
  EXPECT_EQ(UpCase('z'), 'Z');
  for (char ch : {'A', '1', '[', '{', '`', '\r', '\0'}) EXPECT_EQ(UpCase(ch), ch);
}

TEST(ReadKey, CtrlCWritesCaretCAndEndsWith255) {
  const ProgramEnd end = RunScripted("\x03", [] {
    WriteText("x");
    ReadKey();
  });
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(TextAt(1, 1, 4), "x^C ");
  EXPECT_EQ(CursorScreenRow(), 2);
  EXPECT_EQ(CursorScreenColumn(), 1);
}

TEST(ReadKey, CtrlCInPromptLineKeepsCaretCInSight) {
  const ProgramEnd end = RunScripted("\x03", [] {
    Window(1, 25, 80, 25);
    WriteText("prompt ");
    ReadKey();
  });
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(TextAt(1, 25, 10), "prompt ^C ");
  EXPECT_EQ(CursorScreenColumn(), 10);
}

TEST(ReadKey, KeyWithoutCharacterReadsAsNul) {
  static char got = 'x';
  RunScripted(std::string(1, kNoCharKey), [] { got = ReadKey(); });
  EXPECT_EQ(got, '\0');
}

TEST(ReadKey, EndOfInputEndsWith255) {
  EXPECT_EQ(RunScripted("", [] { ReadKey(); }).status, 255);
}

}  // namespace

TEST(RunOnConsole, ArithmeticFaultStopsWithItsMessageAtTheCursor) {
  const ProgramEnd end = RunScripted("", [] {
    GotoXY(5, 3);
    TextColor(kYellow);
    Divide(1, 0);
  });
  ASSERT_EQ(end.status, 200);
  const std::string row = TextAt(5, 3, 33);
  EXPECT_EQ(row.substr(0, 21), "Runtime error 200 at ");
  for (int i : {21, 22, 23, 24, 26, 27, 28, 29}) EXPECT_TRUE(std::isxdigit(row[i])) << row;
  EXPECT_EQ(row[25], ':');
  EXPECT_EQ(row[30], '.');
  EXPECT_EQ(end.Message(), row.substr(0, 31)) << "the end carries what the screen shows";
  EXPECT_EQ(CellAt(5, 3).colour, kYellow);
  EXPECT_EQ(CursorScreenRow(), 4);
  EXPECT_EQ(CursorScreenColumn(), 1);
}
