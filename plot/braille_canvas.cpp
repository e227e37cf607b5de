#include "plot/braille_canvas.h"

#include <cstdlib>

namespace {

// The bit of each dot, by its row in the cell (0 top) and its column (0 left): dots 1, 2,
// 3, 7 down the left and 4, 5, 6, 8 down the right.
constexpr std::uint8_t kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

BrailleCanvas::BrailleCanvas(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      dots_(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0),
      series_(dots_.size(), -1) {}

void BrailleCanvas::SetDot(int x, int y, int series) {
  if (x < 0 || y < 0 || x >= DotColumns() || y >= DotRows()) return;
  const std::size_t cell = Index(x / 2, y / 4);
  dots_[cell] |= kDotBits[y % 4][x % 2];
  if (series_[cell] < 0 || series < series_[cell]) series_[cell] = series;
}

// Bresenham's line, for any direction.
void BrailleCanvas::DrawLine(int x0, int y0, int x1, int y1, int series, bool dotted) {
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  const bool level = dx >= -dy;
  int error = dx + dy;
  while (true) {
    // Pairs counted by position, not along the line, keep the gaps in step where one
    // line of a series meets the next.
    if (!dotted || ((level ? x0 : y0) & 2) == 0) SetDot(x0, y0, series);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

std::string BrailleCharacter(std::uint8_t bits) {
  const unsigned codePoint = 0x2800u + bits;
  std::string text(3, '\0');
  text[0] = static_cast<char>(0xE0u | (codePoint >> 12));
  text[1] = static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu));
  text[2] = static_cast<char>(0x80u | (codePoint & 0x3Fu));
  return text;
}
