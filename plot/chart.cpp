#include "plot/chart.h"

#include <cmath>

std::size_t Chart::SeriesIndex(std::string_view label) {
  for (std::size_t i = 0; i < series.size(); ++i)
    if (series[i].label == label) return i;
  series.push_back(PlotSeries{std::string(label), {}});
  return series.size() - 1;
}

void Chart::AddPoint(std::string_view seriesLabel, double x, double y) {
  series[SeriesIndex(seriesLabel)].points.push_back(PlotPoint{x, y});
}

void ValueRange::Include(double value) {
  if (!std::isfinite(value)) return;
  if (empty || value < low) low = value;
  if (empty || value > high) high = value;
  empty = false;
}

bool IsDrawn(const PlotPoint& point) {
  return std::isfinite(point.x) && std::isfinite(point.y);
}

ValueRange XRange(const Chart& chart) {
  ValueRange range;
  for (const PlotSeries& s : chart.series)
    for (const PlotPoint& p : s.points) range.Include(p.x);
  return range;
}

ValueRange YRange(const Chart& chart) {
  ValueRange range;
  for (const PlotSeries& s : chart.series)
    for (const PlotPoint& p : s.points)
      if (IsDrawn(p)) range.Include(p.y);
  return range;
}

std::string CheckPlottable(const Chart& chart) {
  const ValueRange x = XRange(chart);
  if (x.empty || x.low == x.high) return "a plot needs a sweep of at least two points";
  const ValueRange y = YRange(chart);
  if (y.empty) return "every result faulted: nothing to plot";
  if (!std::isfinite(x.high - x.low) || !std::isfinite(y.high - y.low))
    return "the values are too far apart to plot";
  return "";
}
