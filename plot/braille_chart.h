// The chart drawn as text for a terminal: the lines in braille dots (2 x 4 dots per
// character cell), y ticks on the left, x ticks below, the axis labels, the title on top
// and a legend at the bottom. With more than one series each line ends in a letter (A,
// B, ...) that the legend names, so the series stay apart without colour: in the cell
// of its last drawn point, or the nearest free cell when an earlier series' letter has
// it. A dashed series is drawn dotted. Where lines share a cell, the cell shows the dots
// of all of them in the colour of the first in legend order. A logarithmic axis is
// ticked at its labelled decades only: minor ticks at 2 to 9 times each would take most
// cells of an axis a few dozen cells long.
#pragma once

#include <string>

#include "plot/chart.h"

// The most a chart takes, whatever size it is given: a terminal that reports 65535 x 65535
// still gets a chart of a size that is quick to draw and to read.
inline constexpr int kMostBrailleColumns = 500;
inline constexpr int kMostBrailleRows = 200;

struct BrailleOptions {
  bool colour = false;  // ANSI colours for the series and their letters
};

// Appends the chart to `out` in at most `rows` lines of at most `columns` characters (each
// taken as at most kMostBrailleRows and kMostBrailleColumns), each line ending in '\n' and
// without trailing blanks. Returns why it cannot be drawn
// (CheckPlottable's message, or a size too small for a plot), empty once drawn.
std::string DrawBraille(const Chart& chart, int columns, int rows, std::string& out,
                        BrailleOptions options = {});
