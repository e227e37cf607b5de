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
};

struct Chart {
  std::string title;   // the command and its fixed inputs
  std::string xLabel;  // with its unit, e.g. "length_m"
  std::string yLabel;
  std::vector<PlotSeries> series;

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

// Why the chart cannot be drawn, as a message for the user; empty when it can: a plot
// needs at least two distinct x values, at least one finite y, and ranges of x and y
// whose widths are finite.
std::string CheckPlottable(const Chart& chart);

// True when a point is drawn; false when it breaks its series' line.
bool IsDrawn(const PlotPoint& point);
