// Where the parts of a terminal chart go: title lines, the y label, the plot area of
// braille cells right of a gutter for the y tick labels and the axis line, the x axis,
// its tick labels and label, and the legend lines; and the mapping from data to dots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plot/axis.h"
#include "plot/chart.h"

inline constexpr std::string_view kLegendEntryGap = "   ";
inline constexpr std::string_view kLegendMore = "  ...";

struct LegendLine {
  std::vector<std::size_t> entries;
  bool more = false;  // entries left out for want of room
};

struct BrailleTick {
  int cell;  // column or row of the plot area
  std::string label;
};

struct BrailleLayout {
  std::vector<std::string> titleLines;
  std::vector<LegendLine> legend;
  bool markers = false;
  Axis x{}, y{};
  int gutter = 0;
  int plotColumns = 0;
  int plotRows = 0;
  std::vector<BrailleTick> xTicks, yTicks;
};

// The dot column of x, from 0 at the left of the plot area, and the dot row of y, from
// 0 at the top.
int DotX(const BrailleLayout& layout, double x);
int DotY(const BrailleLayout& layout, double y);

// The first column of an x tick label on its line: centred on its tick.
int XLabelStart(const BrailleLayout& layout, const BrailleTick& tick);

// Lays out a plottable chart (see CheckPlottable) in at most columns x rows. Returns why
// it does not fit, empty when it does.
std::string LayOutBraille(const Chart& chart, int columns, int rows, BrailleLayout& layout);
