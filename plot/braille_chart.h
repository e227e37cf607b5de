// The chart drawn as text for a terminal: the lines in braille dots (2 x 4 dots per
// character cell), y ticks on the left, x ticks below, the axis labels, the title on top
// and a legend at the bottom. With more than one series each line ends in a letter (A,
// B, ...) that the legend names, so the series stay apart without colour.
#pragma once

#include <string>

#include "plot/chart.h"

struct BrailleOptions {
  bool colour = false;  // ANSI colours for the series and their letters
};

// Appends the chart to `out` in at most `rows` lines of at most `columns` characters,
// each line ending in '\n' and without trailing blanks. Returns why it cannot be drawn
// (CheckPlottable's message, or a size too small for a plot), empty once drawn.
std::string DrawBraille(const Chart& chart, int columns, int rows, std::string& out,
                        BrailleOptions options = {});
