#include "plot/braille_canvas.h"

#include <gtest/gtest.h>

namespace {

TEST(BrailleCanvas, EachDotSetsItsBrailleBit) {
  // Dots 1, 2, 3, 7 run down the left of a cell and 4, 5, 6, 8 down the right; dot n is
  // bit n - 1 of the offset from U+2800.
  const struct {
    int x, y;
    std::uint8_t bit;
    const char* character;
  } cases[] = {
      {0, 0, 0x01, "\u2801"}, {0, 1, 0x02, "\u2802"}, {0, 2, 0x04, "\u2804"},
      {0, 3, 0x40, "\u2840"}, {1, 0, 0x08, "\u2808"}, {1, 1, 0x10, "\u2810"},
      {1, 2, 0x20, "\u2820"}, {1, 3, 0x80, "\u2880"},
  };
  for (const auto& c : cases) {
    BrailleCanvas canvas(2, 2);
    canvas.SetDot(c.x + 2, c.y + 4, 7);  // in the bottom right cell
    EXPECT_EQ(canvas.Dots(1, 1), c.bit) << c.x << "," << c.y;
    EXPECT_EQ(canvas.SeriesAt(1, 1), 7);
    EXPECT_EQ(canvas.Dots(0, 0) | canvas.Dots(1, 0) | canvas.Dots(0, 1), 0);
    EXPECT_EQ(BrailleCharacter(canvas.Dots(1, 1)), c.character);
  }
  EXPECT_EQ(BrailleCharacter(0), "\u2800");
  EXPECT_EQ(BrailleCharacter(0xFF), "\u28FF");
}

TEST(BrailleCanvas, DotsOutsideAreIgnored) {
  BrailleCanvas canvas(1, 1);
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 4}}) canvas.SetDot(x, y, 0);
  EXPECT_EQ(canvas.Dots(0, 0), 0);
  EXPECT_EQ(canvas.SeriesAt(0, 0), -1);
}

TEST(BrailleCanvas, LinesSetTheDotsBetweenTheirEnds) {
  // Dotted lines keep the dots in the pairs 0-1, 4-5, ... along their longer direction.
  const struct {
    const char* name;
    int x0, y0, x1, y1;
    bool dotted;
    std::uint8_t left, right;  // the dots of cells (0, 0) and (1, 0)
  } cases[] = {
      {"level", 0, 0, 3, 0, false, 0x09, 0x09},
      {"level, drawn backwards", 3, 3, 0, 3, false, 0xC0, 0xC0},
      {"diagonal", 0, 0, 3, 3, false, 0x11, 0x84},  // (0,0) (1,1) | (2,2) (3,3)
      {"shallow", 0, 0, 3, 1, false, 0x09, 0x12},   // (0,0) (1,0) | (2,1) (3,1)
      {"level, dotted", 0, 0, 3, 0, true, 0x09, 0},
      {"level, dotted, drawn backwards", 3, 1, 0, 1, true, 0x12, 0},
      {"diagonal, dotted", 0, 0, 3, 3, true, 0x11, 0},
  };
  for (const auto& c : cases) {
    BrailleCanvas canvas(2, 1);
    canvas.DrawLine(c.x0, c.y0, c.x1, c.y1, 0, c.dotted);
    EXPECT_EQ(canvas.Dots(0, 0), c.left) << c.name;
    EXPECT_EQ(canvas.Dots(1, 0), c.right) << c.name;
  }
  // Steep: down the left column of the top cell, then the right column of the next; dotted,
  // rows 0, 1, 4 and 5 of them.
  BrailleCanvas canvas(1, 2), dotted(1, 2);
  canvas.DrawLine(0, 0, 1, 7, 0);
  EXPECT_EQ(canvas.Dots(0, 0), 0x47);
  EXPECT_EQ(canvas.Dots(0, 1), 0xB8);
  dotted.DrawLine(0, 0, 1, 7, 0, true);
  EXPECT_EQ(dotted.Dots(0, 0), 0x03);
  EXPECT_EQ(dotted.Dots(0, 1), 0x18);
}

TEST(BrailleCanvas, CrossingLinesKeepAllTheirDotsAndTheFirstSeries) {
  // Series 2's diagonal and series 0's cross in both cells, drawn in either order, and
  // series 1 adds a dot: (0,0) (1,1) | (2,2) (3,3) and (0,3) (1,2) | (2,1) (3,0), (0,1).
  for (bool firstSeriesLast : {false, true}) {
    BrailleCanvas canvas(2, 1);
    if (!firstSeriesLast) canvas.DrawLine(0, 3, 3, 0, 0);
    canvas.DrawLine(0, 0, 3, 3, 2);
    if (firstSeriesLast) canvas.DrawLine(0, 3, 3, 0, 0);
    canvas.SetDot(0, 1, 1);
    EXPECT_EQ(canvas.Dots(0, 0), 0x11 | 0x60 | 0x02) << firstSeriesLast;
    EXPECT_EQ(canvas.Dots(1, 0), 0x84 | 0x0A) << firstSeriesLast;
    EXPECT_EQ(canvas.SeriesAt(0, 0), 0) << firstSeriesLast;
    EXPECT_EQ(canvas.SeriesAt(1, 0), 0) << firstSeriesLast;
  }
}

}  // namespace
