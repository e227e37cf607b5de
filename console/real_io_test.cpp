#include "console/real_io.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/line_buffer_testing.h"
#include "console/scripted_keys.h"

namespace {

TEST(WriteReal, WritesAtCursorInCurrentColours) {
  ResetConsole();
  GotoXY(3, 2);
  TextColor(kYellow);
  WriteReal(79.46, 3, 1);
  EXPECT_EQ(TextAt(3, 2, 4), "79.5");
  EXPECT_EQ(CellAt(3, 2).colour, kYellow);
  EXPECT_EQ(WhereX(), 7);
}

// Reads numbers in-process from the typed keys; returns how the run ended.
double readValues[3];
int readCount = 0;

ProgramEnd ReadNumbers(std::string_view keys, int count) {
  static int wanted = 0;
  wanted = count;
  readCount = 0;
  return RunScripted(keys, [] {
    Window(1, 25, 80, 25);
    WriteText("Prompt ");
    while (readCount < wanted) readValues[readCount++] = ReadReal();
  });
}

TEST(ReadReal, ReadsTypedNumberAndEchoesIt) {
  EXPECT_EQ(ReadNumbers("12.5", 1).status, 255);  // no Enter yet: input ends while waiting
  EXPECT_EQ(TextAt(1, 25, 11), "Prompt 12.5");
  EXPECT_EQ(ReadNumbers("12.5\r", 1).status, -1);
  EXPECT_EQ(readValues[0], 12.5);
  EXPECT_EQ(RowText(25), std::string(80, ' '));  // the line end scrolled the one-row region
}

TEST(ReadReal, OneLineAnswersTwoPrompts) {
  EXPECT_EQ(ReadNumbers("12 34\r", 2).status, -1);
  EXPECT_EQ(readValues[0], 12);
  EXPECT_EQ(readValues[1], 34);
}

TEST(ReadReal, RestOfLineStaysForTheNextRead) {
  EXPECT_EQ(ReadNumbers("  7   8 9\r", 1).status, -1);
  EXPECT_EQ(LineBufferRest(), "   8 9");
}

TEST(ReadReal, SkipsEmptyLinesAndLineEnds) {
  EXPECT_EQ(ReadNumbers("\r\n   \r5\n", 1).status, -1);
  EXPECT_EQ(readValues[0], 5);
}

TEST(ReadReal, LineEditing) {
  const struct {
    const char* keys;
    double value;
  } cases[] = {
      {"12\x7f"
       "3\r",
       13},
      {"12\b3\r", 13},
      {"99\x1b"
       "4\r",
       4},
      {"\x7f\x7f"
       "6\r",
       6},
      {"1\x01"
       "2\r",
       12},  // a key without a character is ignored
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumbers(c.keys, 1).status, -1) << c.keys;
    EXPECT_EQ(readValues[0], c.value) << c.keys;
  }
}

TEST(ReadReal, BackspaceAndEscapeEraseTheEcho) {
  ReadNumbers("123\x7f", 1);
  EXPECT_EQ(TextAt(1, 25, 11), "Prompt 12  ");
  EXPECT_EQ(CursorScreenColumn(), 10);
  ReadNumbers("123\x1b", 1);
  EXPECT_EQ(TextAt(1, 25, 11), "Prompt     ");
  EXPECT_EQ(CursorScreenColumn(), 8);
}

TEST(ReadReal, TabSeparatesNumbersAsABlank) {
  EXPECT_EQ(ReadNumbers("1\t20\r", 2).status, -1);
  EXPECT_EQ(readValues[0], 1);
  EXPECT_EQ(readValues[1], 20);
  ReadNumbers("1.5\t16\t50", 3);
  EXPECT_EQ(TextAt(1, 25, 17), "Prompt 1.5 16 50 ");
  EXPECT_EQ(ReadNumbers("1.5\t16\t50\r", 3).status, -1);
  EXPECT_EQ(readValues[2], 50);
}

TEST(ReadReal, StandInForACharacterOutsideAsciiShowsAndIsNoNumber) {
  const std::string keys = std::string("1") + kStandInChar + "5";
  EXPECT_EQ(ReadNumbers(keys, 1).status, 255);
  EXPECT_EQ(TextAt(1, 25, 11), "Prompt 1?5 ");
  EXPECT_EQ(ReadNumbers(keys + "\r", 1).status, 106);
}

// The line holds 126 characters; a number that lost characters past them is no number.
TEST(ReadReal, NumberCutByTheLineEndIsInvalid) {
  const struct {
    const char* name;
    std::string keys;
    int prompts;
    int status;
    double last;  // the last value read, when all were read
  } cases[] = {
      {"126 characters in full", std::string(122, ' ') + "2500\r", 1, -1, 2500},
      {"only blanks lost", std::string(122, ' ') + "2500   \r", 1, -1, 2500},
      {"the last digit lost", std::string(123, ' ') + "2500\r", 1, 106, 0},
      {"digits lost", std::string(130, '1') + "\r", 1, 106, 0},
      {"a number whole before the cut", std::string(123, ' ') + "25 7\r", 1, -1, 25},
      {"a number lost whole", std::string(123, ' ') + "25 7\r", 2, 106, 0},
      {"a tab lost", std::string(126, ' ') + "\t\r5\r", 1, -1, 5},
      {"Backspace: the line as it shows", std::string(123, ' ') + "2500\x7f\r", 1, -1, 25},
      {"Escape: the line as it shows", std::string(130, '1') + "\x1b" + "6\r", 1, -1, 6},
  };
  for (const auto& c : cases) {
    const ProgramEnd end = ReadNumbers(c.keys, c.prompts);
    EXPECT_EQ(end.status, c.status) << c.name;
    if (c.status == -1) {
      EXPECT_EQ(readValues[c.prompts - 1], c.last) << c.name;
    }
  }
}

TEST(ReadReal, TypingPastColumn80WrapsTheOneRowPrompt) {
  ReadNumbers(std::string(75, '1'), 1);  // "Prompt " is 7 wide: 73 fit, the 73rd wraps
  EXPECT_EQ(TextAt(1, 25, 2), "11");
  EXPECT_EQ(TextAt(3, 25, 5), "     ");
  EXPECT_EQ(CursorScreenColumn(), 3);
}

TEST(ReadReal, InvalidNumberIsFault106) {
  for (const char* keys : {"abc\r", "1,5\r", "1e\r", "-\r", "1e999\r", "12x 5\r"}) {
    const ProgramEnd end = ReadNumbers(keys, 1);
    EXPECT_EQ(end.status, 106) << keys;
    EXPECT_EQ(TextAt(1, 25, 17), "Runtime error 106") << keys;
  }
}

}  // namespace
