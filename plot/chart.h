// What a plot shows, independent of how it is drawn: a title, two axis labels and the
// series, each a legend label and its points in the order they were added. A point whose
// y is not finite (a result that faulted) breaks the series' line there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PlotPoint {
  double x;
  double y;
};

struct PlotSeries {
  std::string label;  // legend entry; may be empty when there is only one series
  std::vector<PlotPoint> points;
  bool dashed = false;  // a limit or a bound drawn beside the results, not a result itself
  // Another series whose colour this one shares (a limit beside its result), where that
  // one has a colour of its own; -1 for a colour of its own.
  int colourOf = -1;
  bool pointsOnly = false;  // readings: a mark at each point, and no line between them
};

struct Chart {
  std::string title;   // the command and its fixed inputs
  std::string xLabel;  // in words, with its unit: "Length of each radial (ft)"
  std::string yLabel;
  std::vector<PlotSeries> series;
  bool logX = false;  // decades along the axis instead of equal steps
  bool logY = false;

  // The index of the series with this label, added at the end when there is none yet.
  std::size_t SeriesIndex(std::string_view label);
  // Appends (x, y) to the series with this label, creating it on first use.
  void AddPoint(std::string_view seriesLabel, double x, double y);
};

// The extent of a set of values; empty until one finite value is included.
struct ValueRange {
  double low = 0;
  double high = 0;
  bool empty = true;
  void Include(double value);
};

// The range of the finite x of all points, and of the finite y of points with finite x.
ValueRange XRange(const Chart& chart);
ValueRange YRange(const Chart& chart);

// The sizes of values a plot scales well: beyond kLargestPlottable the ticks past the data
// would overflow, and below kSmallestPlottable the steps between them would lose their
// digits (or be zero, for subnormal values).
inline constexpr double kLargestPlottable = 1e305;
inline constexpr double kSmallestPlottable = 1e-290;

// Why the chart cannot be drawn, as one line for the user; empty when it can. A plot needs
// at least two distinct x values, at least one finite y, and on each axis ranges whose
// widths are finite, values no larger than kLargestPlottable and some value of at least
// kSmallestPlottable in size (or all of them zero). On a logarithmic axis every value must
// be kSmallestPlottable or more: "a logarithmic y axis needs values above zero; 0 is not".
std::string CheckPlottable(const Chart& chart);

// The colour number of each series: the series with colours of their own take 0, 1, 2, ...
// in order, and the others that of the series they name, before or after them.
std::vector<std::size_t> SeriesColours(const Chart& chart);

// True when a point is drawn; false when it breaks its series' line.
bool IsDrawn(const PlotPoint& point);
