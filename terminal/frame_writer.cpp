#include "terminal/frame_writer.h"

#include <string_view>

namespace {

constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kClearAll = "\x1b[0m\x1b[2J";
constexpr int kUnknown = -1;

// ANSI hue of each DOS colour 0-7: black, blue, green, cyan, red, magenta, brown, grey.
constexpr int kAnsiHue[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int TextSgr(int colour) {
  return (colour < 8 ? 30 : 90) + kAnsiHue[colour & 7];
}

int BackgroundSgr(int background) {
  return 40 + kAnsiHue[background & 7];
}

char Printable(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  return byte >= 0x20 && byte <= 0x7E ? ch : '?';
}

int Digits(int number) {
  int digits = 1;
  for (; number >= 10; number /= 10) ++digits;
  return digits;
}

// Appends to a frame, tracking what the terminal's cursor and colours are once it
// has received the bytes so far.
class FrameBuilder {
 public:
  explicit FrameBuilder(FrameBytes& out) : out_(out) { out_.length = 0; }

  void Put(char ch) {
    if (out_.length < kFrameCapacity) out_.data[out_.length++] = ch;
  }
  void Put(std::string_view text) {
    for (char ch : text) Put(ch);
  }
  void PutNumber(int number) {  // not negative
    if (number >= 10) PutNumber(number / 10);
    Put(static_cast<char>('0' + number % 10));
  }

  void MoveTo(int column, int row) {
    if (column == column_ && row == row_) return;
    Put("\x1b[");
    PutNumber(row);
    Put(';');
    PutNumber(column);
    Put('H');
    column_ = column;
    row_ = row;
  }
  void StartRow(int row) {  // from anywhere on the row above
    Put("\r\n");
    column_ = 1;
    row_ = row;
  }
  void Forget() { column_ = row_ = text_ = background_ = kUnknown; }

  void SetColours(const Cell& cell) {
    const int text = TextSgr(cell.colour);
    const int background = BackgroundSgr(cell.background);
    if (text == text_ && background == background_) return;
    Put("\x1b[");
    if (text != text_) PutNumber(text);
    if (text != text_ && background != background_) Put(';');
    if (background != background_) PutNumber(background);
    Put('m');
    text_ = text;
    background_ = background;
  }
  bool HasColours(const Cell& cell) const {
    return TextSgr(cell.colour) == text_ && BackgroundSgr(cell.background) == background_;
  }

  // Writes a cell under the cursor. With autowrap off the cursor stays in the last
  // column, where the next character would land on this cell again.
  void PutCell(const Cell& cell) {
    SetColours(cell);
    Put(Printable(cell.ch));
    if (column_ != kUnknown && column_ < kScreenColumns)
      ++column_;
    else
      column_ = row_ = kUnknown;
  }

  int column() const { return column_; }
  int row() const { return row_; }

 private:
  FrameBytes& out_;
  int column_ = kUnknown;
  int row_ = kUnknown;
  int text_ = kUnknown;
  int background_ = kUnknown;
};

const Cell& CellOf(const Screen& screen, int column, int row) {
  return screen.cells[row - 1][column - 1];
}

void PaintEverything(const Screen& current, FrameBuilder& frame) {
  frame.Put(kClearAll);
  frame.Forget();
  frame.MoveTo(1, 1);
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row > 1) frame.StartRow(row);
    for (int column = 1; column <= kScreenColumns; ++column)
      frame.PutCell(CellOf(current, column, row));
  }
}

// Gets the cursor to a changed cell. A short run of unchanged cells in the current
// colours between the cursor and the cell is cheaper rewritten than skipped.
void ReachCell(const Screen& current, int column, int row, FrameBuilder& frame) {
  const int gap = column - frame.column();
  const int moveBytes = 4 + Digits(row) + Digits(column);
  bool rewrite = frame.row() == row && gap > 0 && gap < moveBytes;
  for (int c = frame.column(); rewrite && c < column; ++c)
    rewrite = frame.HasColours(CellOf(current, c, row));
  if (rewrite) {
    for (int c = frame.column(); c < column; ++c) frame.PutCell(CellOf(current, c, row));
  }
  frame.MoveTo(column, row);
}

bool PaintChanges(const Screen& shown, const Screen& current, FrameBuilder& frame) {
  bool changed = false;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = CellOf(current, column, row);
      if (cell == CellOf(shown, column, row)) continue;
      if (!changed) frame.Put(kHideCursor);
      changed = true;
      ReachCell(current, column, row, frame);
      frame.PutCell(cell);
    }
  }
  return changed;
}

}  // namespace

void WriteFrame(const Screen* shown, const Screen& current, int cursorColumn, int cursorRow,
                FrameBytes& out) {
  FrameBuilder frame(out);
  bool painted = true;
  if (shown == nullptr) {
    frame.Put(kHideCursor);
    PaintEverything(current, frame);
  } else {
    painted = PaintChanges(*shown, current, frame);
  }
  frame.MoveTo(cursorColumn, cursorRow);
  if (painted) frame.Put(kShowCursor);
}

void WriteSizeNotice(int columns, int rows, FrameBytes& out) {
  FrameBuilder frame(out);
  frame.Put(kHideCursor);
  frame.Put(kClearAll);
  frame.Put("\x1b[1;1HTerminal too small:\x1b[2;1Hneeds 80 x 25,\x1b[3;1Hhas ");
  frame.PutNumber(columns);
  frame.Put(" x ");
  frame.PutNumber(rows);
  frame.Put('.');
}

void WriteTerminalReset(std::string_view stopMessage, LastScreen shown, int cursorColumn,
                        FrameBytes& out) {
  FrameBuilder frame(out);
  frame.Put(kTerminalReset);
  if (stopMessage.empty()) return;
  // CR LF: the terminal takes these before its own modes, which may add the CR, are back.
  if (shown == LastScreen::kSizeNotice) {
    frame.Put("\r\n");
    frame.Put(stopMessage);
    frame.Put("\r\n");
  } else if (cursorColumn > 1) {
    frame.Put("\r\n");
  }
}
