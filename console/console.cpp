#include "console/console.h"

#include <string>

#include "console/console_backend.h"
#include "console/program_end.h"

namespace {

struct Region {
  int x1, y1, x2, y2;  // screen coordinates, inclusive
  int Width() const { return x2 - x1 + 1; }
  int Height() const { return y2 - y1 + 1; }
};

Screen screen;
Region region{1, 1, kScreenColumns, kScreenRows};
int cursorX = 1;  // relative to the region
int cursorY = 1;
std::uint8_t textColour = kLightGrey;
std::uint8_t backgroundColour = kBlack;
ConsoleBackend* backend = nullptr;

Cell& ScreenCell(int column, int row) {
  return screen.cells[row - 1][column - 1];
}

Cell Blank() {
  return Cell{' ', textColour, backgroundColour};
}

void BlankRow(int row) {
  for (int column = region.x1; column <= region.x2; ++column) ScreenCell(column, row) = Blank();
}

void ScrollRegionUp() {
  for (int row = region.y1; row < region.y2; ++row)
    for (int column = region.x1; column <= region.x2; ++column)
      ScreenCell(column, row) = ScreenCell(column, row + 1);
  BlankRow(region.y2);
}

void NextRow() {
  cursorX = 1;
  if (cursorY < region.Height())
    ++cursorY;
  else
    ScrollRegionUp();
}

void PutChar(char ch) {
  ScreenCell(region.x1 + cursorX - 1, region.y1 + cursorY - 1) =
      Cell{ch, textColour, backgroundColour};
  if (cursorX >= region.Width())
    NextRow();
  else
    ++cursorX;
}

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

}  // namespace

void Window(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2 || !OnScreen(x1, y1) || !OnScreen(x2, y2)) return;
  region = Region{x1, y1, x2, y2};
  cursorX = cursorY = 1;
}

void ClrScr() {
  for (int row = region.y1; row <= region.y2; ++row) BlankRow(row);
  cursorX = cursorY = 1;
}

void GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > region.Width() || y > region.Height()) return;
  cursorX = x;
  cursorY = y;
}

void TextColor(int colour) {
  textColour = static_cast<std::uint8_t>(colour & 15);
}

void TextBackground(int colour) {
  backgroundColour = static_cast<std::uint8_t>(colour & 7);
}

char ReadKey() {
  if (backend == nullptr) throw ProgramEnd{kStatusBreak};
  backend->ShowFrame();
  const Key key = backend->NextKey();
  if (!key.hasChar) return '\0';
  if (key.ch == '\x03') {  // Ctrl-C acts as Ctrl-Break
    ProgramEnd end{kStatusBreak};
    std::char_traits<char>::copy(end.message, "^C", 2);
    WriteStopMessage(end.Message());
    throw end;
  }
  return key.ch;
}

char UpCase(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

void WriteText(std::string_view text) {
  for (char ch : text) PutChar(ch);
}

void WriteLine() {
  NextRow();
}

void WriteStopMessage(std::string_view message) {
  WriteText(message);
  if (region.Height() > 1) WriteLine();
}

int WhereX() {
  return cursorX;
}
int WhereY() {
  return cursorY;
}
int RegionRows() {
  return region.Height();
}

const Screen& ScreenCells() {
  return screen;
}

Cell CellAt(int column, int row) {
  return OnScreen(column, row) ? ScreenCell(column, row) : Cell{};
}

int CursorScreenColumn() {
  return region.x1 + cursorX - 1;
}
int CursorScreenRow() {
  return region.y1 + cursorY - 1;
}
int CurrentTextColour() {
  return textColour;
}
int CurrentBackground() {
  return backgroundColour;
}

void ResetConsole() {
  region = Region{1, 1, kScreenColumns, kScreenRows};
  textColour = kLightGrey;
  backgroundColour = kBlack;
  ClrScr();
}

void AttachBackend(ConsoleBackend* attached) {
  backend = attached;
}
