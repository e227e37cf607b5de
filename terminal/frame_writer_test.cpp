/*
 * Plays the writer's bytes into a small terminal model and compares the model's cells, colours and
 * cursor with the Screen the frame was meant to show. Where the point is how little is sent, the
 * exact bytes are compared instead. A frame built against an earlier screen fits only a terminal
 * already showing that screen, so a test that plays one sends a full repaint first. Expected codes
 * are written out by hand, so a wrong mapping in the writer cannot agree with itself.
 */
#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

// What a terminal with autowrap off shows after receiving frames: characters with
// their SGR codes, and the cursor. Fails the test on anything a frame must not send.
class TinyTerminal {
 public:
  struct Glyph {
    char ch = '\0';  // '\0': never painted since the last erase
    int text = 39;
    int background = 49;
    bool operator==(const Glyph&) const = default;
  };

  TinyTerminal() { Erase(); }

  // Colours and cursor carry over between calls, so frames must be received in the order they were
  // built. A failed ASSERT_TRUE leaves this function with the rest of the frame unread.
  void Receive(const FrameBytes& frame) {
    const std::string bytes(frame.data, frame.length);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char ch = bytes[i];
      if (ch == '\x1b') {
        i = Sequence(bytes, i + 1);
      } else if (ch == '\r') {
        column = 1;
      } else if (ch == '\n') {
        row = std::min(row + 1, kScreenRows);
      } else {
        ASSERT_TRUE(ch >= 0x20 && ch <= 0x7E) << "control byte " << int(ch);
        glyphs[row - 1][column - 1] = Glyph{ch, text, background};
        // With autowrap off a character in column 80 leaves the cursor there: 79 goes to 80, 80
        // stays 80. A writer that counted on wrapping would put the next row's cells over column
        // 80.
        column = std::min(column + 1, kScreenColumns);
      }
    }
  }

  const Glyph& At(int c, int r) const { return glyphs[r - 1][c - 1]; }

  Glyph glyphs[kScreenRows][kScreenColumns];
  int column = 1, row = 1;
  int text = 39, background = 49;
  bool cursorVisible = true;
  int erases = 0;

 private:
  // Uses the colours in force and leaves the cursor where it is. The '\0' can never equal a
  // character ExpectShows looks for, so a cell that a full repaint forgot fails the test.
  void Erase() {
    for (auto& line : glyphs)
      for (Glyph& glyph : line) glyph = Glyph{'\0', text, background};
  }

  // Interprets the CSI sequence after ESC; returns the index of its last byte.
  std::size_t Sequence(const std::string& bytes, std::size_t i) {
    EXPECT_EQ(bytes[i], '[');
    const bool isPrivate = bytes[i + 1] == '?';
    std::size_t j = i + (isPrivate ? 2 : 1);
    int params[4] = {0, 0, 0, 0};
    int count = 0;
    for (; j < bytes.size() && (isdigit(bytes[j]) || bytes[j] == ';'); ++j) {
      if (bytes[j] == ';')
        ++count;
      else
        params[count] = params[count] * 10 + (bytes[j] - '0');
    }
    // Until here count holds the semicolons, and there is one parameter more than that: "3;5" has
    // one semicolon and gives 2.
    ++count;
    Final(isPrivate, bytes[j], params, count);
    return j;
  }

  void Final(bool isPrivate, char final, const int* params, int count) {
    if (isPrivate) {
      EXPECT_EQ(params[0], 25) << "only the cursor is switched";
      EXPECT_TRUE(final == 'h' || final == 'l');
      cursorVisible = final == 'h';
    } else if (final == 'H') {
      row = std::max(params[0], 1);
      column = count > 1 ? std::max(params[1], 1) : 1;
    } else if (final == 'm') {
      for (int k = 0; k < count; ++k) Sgr(params[k]);
    } else if (final == 'J') {
      EXPECT_EQ(params[0], 2);
      EXPECT_EQ(text, 39) << "an erase must not paint colours";
      EXPECT_EQ(background, 49) << "an erase must not paint colours";
      Erase();
      ++erases;
    } else {
      ADD_FAILURE() << "unexpected sequence ending in " << final;
    }
  }

  // Bold (1) is refused, so bright text has to come as 90-97. Backgrounds stop at 47 because a
  // cell's background is one of 8 colours.
  void Sgr(int code) {
    if (code == 0) {
      text = 39;
      background = 49;
    } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
      text = code;
    } else if (code >= 40 && code <= 47) {
      background = code;
    } else {
      ADD_FAILURE() << "unexpected SGR " << code;
    }
  }
};

// SGR codes of the DOS colours, by hand: 0 black, 1 blue, 2 green, 3 cyan, 4 red,
// 5 magenta, 6 brown, 7 light grey, then the bright ones.
constexpr int kTextCodes[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
// Each is the text code of the same colour plus 10: blue, DOS 1, is 34 as text and 44 here.
constexpr int kBackgroundCodes[8] = {40, 44, 42, 46, 41, 45, 43, 47};

// Compares colours as well as characters, so even a space must be sent in its own text colour. The
// first wrong cell ends the check before the cursor is looked at. Text colours must be below 16
// and backgrounds below 8, as they index the tables.
void ExpectShows(const TinyTerminal& terminal, const Screen& screen, int column, int row) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      const Cell& cell = screen.cells[r - 1][c - 1];
      const auto byte = static_cast<unsigned char>(cell.ch);
      const char shown = byte >= 0x20 && byte <= 0x7E ? cell.ch : '?';
      ASSERT_EQ(terminal.At(c, r), (TinyTerminal::Glyph{shown, kTextCodes[cell.colour],
                                                        kBackgroundCodes[cell.background]}))
          << "cell " << c << "," << r;
    }
  }
  EXPECT_EQ(terminal.column, column);
  EXPECT_EQ(terminal.row, row);
  EXPECT_TRUE(terminal.cursorVisible);
}

std::string Bytes(const FrameBytes& frame) {
  return std::string(frame.data, frame.length);
}

// A small deterministic generator for screens and changes.
struct Random {
  unsigned state;
  int Next(int below) {
    // Unsigned arithmetic wraps, so a seed repeats the same run. With 32 bits, 7 becomes
    // 3429651764, whose upper half is 52332, and Next(9) returns 52332 % 9 = 6.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(below));
  }
  Cell NextCell() {
    // Nine characters, three of them unprintable; Next(9) gives 0 to 8 and so cannot pick the
    // terminator behind them.
    const char chars[] = " aZ9.~\x01\x7f\xe9";
    return Cell{chars[Next(9)], static_cast<std::uint8_t>(Next(16)),
                static_cast<std::uint8_t>(Next(8))};
  }
};

class FrameWriterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Screen> shown = std::make_unique<Screen>();
  std::unique_ptr<Screen> current = std::make_unique<Screen>();
  std::unique_ptr<FrameBytes> frame = std::make_unique<FrameBytes>();
  TinyTerminal terminal;
};

TEST_F(FrameWriterTest, FullRepaintPaintsEveryCellInItsColours) {
  Random random{7};
  for (auto& line : current->cells)
    for (Cell& cell : line) cell = random.NextCell();
  WriteFrame(nullptr, *current, 66, 25, *frame);
  terminal.Receive(*frame);
  ExpectShows(terminal, *current, 66, 25);
}

TEST_F(FrameWriterTest, MapsEveryColourByHueAndBrightOnesWithoutBold) {
  for (int colour = 0; colour < 16; ++colour)
    current->cells[0][colour] = Cell{'x', static_cast<std::uint8_t>(colour), kBlack};
  for (int background = 0; background < 8; ++background)
    current->cells[1][background] = Cell{' ', kLightGrey, static_cast<std::uint8_t>(background)};
  WriteFrame(nullptr, *current, 1, 1, *frame);
  terminal.Receive(*frame);
  ExpectShows(terminal, *current, 1, 1);  // the terminal rejects any SGR but colours and 0
}

TEST_F(FrameWriterTest, UnchangedScreenSendsOnlyTheCursorPosition) {
  WriteFrame(shown.get(), *current, 66, 25, *frame);
  EXPECT_EQ(Bytes(*frame), "\x1b[25;66H");
}

// cells[2][4] counts from 0, so the move names row 3, column 5. Painting leaves the cursor in
// column 6, and a second move takes it to 1;1 before it is shown again.
TEST_F(FrameWriterTest, OneChangedCellSendsMoveColoursAndCharacter) {
  current->cells[2][4] = Cell{'x', kYellow, kBlue};
  WriteFrame(shown.get(), *current, 1, 1, *frame);
  EXPECT_EQ(Bytes(*frame), "\x1b[?25l\x1b[3;5H\x1b[93;44mx\x1b[1;1H\x1b[?25h");
}

// Columns 10 to 12 take one move and one colour pair. For 'b' only the text colour differs, so 92
// goes without the 40. The cursor then already stands in column 14, the place asked for, and no
// closing move follows.
TEST_F(FrameWriterTest, RunsShareOneMoveAndColoursChangeOnlyWhenTheyDiffer) {
  for (int column = 10; column <= 12; ++column) current->cells[0][column - 1] = {'a', kYellow};
  current->cells[0][12] = Cell{'b', kLightGreen, kBlack};
  WriteFrame(shown.get(), *current, 14, 1, *frame);
  EXPECT_EQ(Bytes(*frame), "\x1b[?25l\x1b[1;10H\x1b[93;40maaa\x1b[92mb\x1b[?25h");
}

TEST_F(FrameWriterTest, BlanksAreSpacesInTheirOwnColours) {
  for (auto& line : shown->cells)
    for (Cell& cell : line) cell = Cell{'#', kYellow, kRed};
  WriteFrame(nullptr, *shown, 1, 1, *frame);
  terminal.Receive(*frame);
  for (auto& line : current->cells)
    for (Cell& cell : line) cell = Cell{' ', kLightCyan, kBlue};
  WriteFrame(shown.get(), *current, 1, 1, *frame);
  terminal.Receive(*frame);
  ExpectShows(terminal, *current, 1, 1);
  EXPECT_EQ(terminal.erases, 1) << "only the full repaint erases";
  EXPECT_EQ(Bytes(*frame).find("\x1b[2J"), std::string::npos);
}

TEST_F(FrameWriterTest, NonPrintableCharactersShowAsQuestionMarks) {
  const char odd[] = {'\x07', '\n', '\r', '\x1b', '\x7f', '\xe9', '\0'};
  for (int i = 0; i < 7; ++i) current->cells[4][i] = Cell{odd[i], kLightGrey, kBlack};
  WriteFrame(nullptr, *current, 1, 1, *frame);
  terminal.Receive(*frame);
  ExpectShows(terminal, *current, 1, 1);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(terminal.At(i + 1, 5).ch, '?');
}

TEST_F(FrameWriterTest, ChangesAppliedFrameAfterFrameKeepTheTerminalInStep) {
  Random random{12345};
  // The only full repaint: every later frame builds on the one before, so a cell missed in one
  // round stays wrong until it is painted again.
  WriteFrame(nullptr, *shown, 1, 1, *frame);
  terminal.Receive(*frame);
  for (int round = 0; round < 200; ++round) {
    *current = *shown;
    const int changes = random.Next(round % 10 == 0 ? 2000 : 40);
    for (int k = 0; k < changes; ++k)
      current->cells[random.Next(kScreenRows)][random.Next(kScreenColumns)] = random.NextCell();
    const int column = 1 + random.Next(kScreenColumns);
    const int row = 1 + random.Next(kScreenRows);
    WriteFrame(shown.get(), *current, column, row, *frame);
    ASSERT_LT(frame->length, kFrameCapacity);
    terminal.Receive(*frame);
    ExpectShows(terminal, *current, column, row);
    *shown = *current;
  }
}

TEST_F(FrameWriterTest, WorstCaseFrameFitsTheBuffer) {
  // Every other cell changes and every changed cell alternates both colours.
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kScreenColumns; column += 2)
      current->cells[row][column] = Cell{'x', static_cast<std::uint8_t>(column % 4 ? 15 : 8),
                                         static_cast<std::uint8_t>(column % 4 ? 7 : 1)};
  // The gaps force a move for each cell. The longest, "ESC [25;79H", takes 8 bytes, "ESC [97;47m"
  // another 8 and the character 1, which makes kLongestCellBytes. 1000 cells need at most 17000 of
  // the 34256 bytes.
  WriteFrame(shown.get(), *current, 80, 25, *frame);
  ASSERT_LT(frame->length, kFrameCapacity);
  // The buffer holds one frame at a time, so after this repaint the frame of changes has to be
  // built again to be played.
  WriteFrame(nullptr, *shown, 1, 1, *frame);
  TinyTerminal fresh;
  fresh.Receive(*frame);
  WriteFrame(shown.get(), *current, 80, 25, *frame);
  fresh.Receive(*frame);
  ExpectShows(fresh, *current, 80, 25);
}

TEST_F(FrameWriterTest, SizeNoticeNamesTheSizeNeededAndTheSizeThereIs) {
  WriteSizeNotice(132, 20, *frame);
  terminal.Receive(*frame);
  auto rowText = [&](int row) {
    std::string text;
    for (int c = 1; c <= kScreenColumns && terminal.At(c, row).ch != '\0'; ++c)
      text += terminal.At(c, row).ch;
    return text;
  };
  EXPECT_EQ(rowText(1), "Terminal too small:");
  EXPECT_EQ(rowText(2), "needs 80 x 25,");
  EXPECT_EQ(rowText(3), "has 132 x 20.");
}

struct ResetCase {
  const char* what;
  std::string_view stopMessage;
  LastScreen shown;
  int cursorColumn;
  std::string_view after;  // what follows the reset
};

constexpr std::string_view kMessage = "Runtime error 200 at 1A2B:0042.";

// Without a message nothing follows the reset, whatever the column. Under a frame, column 1 means
// the message's line has ended already, while column 32, just after its 31 characters, calls for a
// line end. The notice took the screen's place, so there the message itself is sent.
const ResetCase kResetCases[] = {
    {"no message", "", LastScreen::kFrame, 32, ""},
    {"no message under the notice", "", LastScreen::kSizeNotice, 13, ""},
    {"a message whose line the screen ended", kMessage, LastScreen::kFrame, 1, ""},
    {"a message with the cursor after it", kMessage, LastScreen::kFrame, 32, "\r\n"},
    {"a message the notice hid", kMessage, LastScreen::kSizeNotice, 13,
     "\r\nRuntime error 200 at 1A2B:0042.\r\n"},
};

TEST(TerminalReset, ARunTimeErrorsMessageIsLeftOnALineOfItsOwn) {
  FrameBytes out;
  for (const ResetCase& reset : kResetCases) {
    SCOPED_TRACE(reset.what);
    WriteTerminalReset(reset.stopMessage, reset.shown, reset.cursorColumn, out);
    // The reset comes first, so the message appears in default colours. One buffer serves all the
    // cases, so a result appended to the one before would fail here.
    EXPECT_EQ(std::string(out.data, out.length),
              "\x1b[0m\x1b[?25h\x1b[?7h" + std::string(reset.after));
  }
}

}  // namespace
