// The chart as an SVG image of fixed size: title on top, plot area with light grid lines
// and ticked axes (in decades, with short unlabelled minor ticks, when the chart asks for a
// logarithmic axis), the axis labels, one polyline per series in its own colour, dashed
// for a dashed series, and a legend on the right. A missing point breaks its series into
// separate polylines. When the lines of the results (not the dashed ones) hold at most 100
// points between them, each of their points is marked with a dot.
#pragma once

#include <string>
#include <vector>

#include "plot/axis.h"
#include "plot/chart.h"

constexpr double kSvgWidth = 800;
constexpr double kSvgHeight = 500;

// Where the parts of the image go, and the mapping from data to pixels.
struct SvgLayout {
  std::vector<std::string> titleLines;
  double plotLeft = 0;
  double plotTop = 0;
  double plotWidth = 0;
  double plotHeight = 0;
  Axis x{};
  Axis y{};
  bool legend = false;
  double legendLeft = 0;
  int legendLabelLength = 0;  // longest legend label kept, in characters

  double PixelX(double value) const;
  double PixelY(double value) const;
};

// The layout of a plottable chart (see CheckPlottable).
SvgLayout LayOutSvg(const Chart& chart);

// Appends the SVG document to `out`. Returns why the chart cannot be drawn
// (CheckPlottable's message), empty once written.
std::string WriteSvg(const Chart& chart, std::string& out);
