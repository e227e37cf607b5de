// A grid of braille character cells addressed by dot: each cell holds 2 x 4 dots, so a
// canvas of C x R cells has 2C x 4R dots, (0, 0) at the top left. Every cell also
// remembers, for colouring, the first series in legend order (the lowest number) that set
// one of its dots: where curves cross, the cell takes the earlier series' colour whatever
// order they were drawn in, and keeps the dots of all of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BrailleCanvas {
 public:
  BrailleCanvas(int columns, int rows);

  int DotColumns() const { return 2 * columns_; }
  int DotRows() const { return 4 * rows_; }

  // Sets one dot; dots outside the canvas are ignored.
  void SetDot(int x, int y, int series);
  // Sets the dots of the straight line from (x0, y0) to (x1, y1), both ends included. A
  // dotted line sets only the dots in every other pair along its longer direction (dot
  // columns or rows 0-1, 4-5, 8-9, ...), so a level line fills every other cell.
  void DrawLine(int x0, int y0, int x1, int y1, int series, bool dotted = false);

  // The cell's dot bits (0 when blank) and the first series that drew in it (-1 if none).
  std::uint8_t Dots(int column, int row) const { return dots_[Index(column, row)]; }
  int SeriesAt(int column, int row) const { return series_[Index(column, row)]; }

 private:
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  int columns_;
  int rows_;
  std::vector<std::uint8_t> dots_;
  std::vector<int> series_;
};

// The UTF-8 braille character U+2800 + bits for a cell: "⠀" (blank) to "⣿".
std::string BrailleCharacter(std::uint8_t bits);
