// The colour text console: an in-memory 80 x 25 grid of cells, an active region
// with its own cursor, the current colours, and single-key input.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

enum ColourNumber : std::uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kRed = 4,
  kLightGrey = 7,
  kLightGreen = 10,
  kLightCyan = 11,
  kYellow = 14,
};

struct Cell {
  char ch = ' ';
  std::uint8_t colour = kLightGrey;  // text colour 0-15
  std::uint8_t background = kBlack;  // background colour 0-7
  bool operator==(const Cell&) const = default;
};

struct Screen {
  Cell cells[kScreenRows][kScreenColumns];  // [row - 1][column - 1]
};

// The operations every screen draws with. Positions are relative to the active region.
void Window(int x1, int y1, int x2, int y2);
void ClrScr();
void GotoXY(int x, int y);
void TextColor(int colour);
void TextBackground(int colour);
char ReadKey();
char UpCase(char ch);
void WriteText(std::string_view text);
void WriteLine();

// Writes the message the program stops with, then a line end unless the region is one row
// high, where the line end would scroll the message out of sight.
void WriteStopMessage(std::string_view message);

// Cursor within the active region, as WhereX/WhereY report it.
int WhereX();
int WhereY();
// Rows of the active region.
int RegionRows();

// Read access for the terminal back end and for tests; screen coordinates from (1, 1).
const Screen& ScreenCells();
Cell CellAt(int column, int row);
int CursorScreenColumn();
int CursorScreenRow();
int CurrentTextColour();
int CurrentBackground();

// Back to the start state: whole screen blank in light grey on black, region the
// whole screen, cursor at the top left.
void ResetConsole();
