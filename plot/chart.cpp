#include "plot/chart.h"

#include <algorithm>
#include <cmath>

#include "numbers/precision_text.h"

namespace {

// A value as a message shows it: "0" (never "-0"), "-2", "1e-300".
std::string ValueText(double value) {
  return GeneralText(value == 0 ? 0.0 : value, 6);
}

// Why the values along one axis cannot be scaled; empty when they can.
std::string CheckAxis(const ValueRange& range, bool logarithmic, const std::string& axis) {
  if (logarithmic && range.low <= 0)
    return "a logarithmic " + axis + " axis needs values above zero; " + ValueText(range.low) +
           " is not";
  if (logarithmic && range.low < kSmallestPlottable)
    return "a logarithmic " + axis + " axis needs values of at least " +
           ValueText(kSmallestPlottable) + "; " + ValueText(range.low) + " is not";
  const double size = std::max(std::fabs(range.low), std::fabs(range.high));
  if (size > kLargestPlottable)
    return "the " + axis + " values are too large to plot: beyond " + ValueText(kLargestPlottable) +
           " in size";
  if (size > 0 && size < kSmallestPlottable)
    return "the " + axis + " values are too small to plot: all within " +
           ValueText(kSmallestPlottable) + " of zero";
  return "";
}

}  // namespace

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

namespace {

// Whether a series has a colour of its own: it names no other series.
bool OwnsColour(const Chart& chart, std::size_t i) {
  const int named = chart.series[i].colourOf;
  return named < 0 || static_cast<std::size_t>(named) >= chart.series.size() ||
         static_cast<std::size_t>(named) == i;
}

}  // namespace

std::vector<std::size_t> SeriesColours(const Chart& chart) {
  const std::size_t count = chart.series.size();
  std::vector<std::size_t> colours(count);
  std::vector<bool> shares(count);
  std::size_t own = 0;
  for (std::size_t i = 0; i < count; ++i) {
    shares[i] = !OwnsColour(chart, i) &&
                OwnsColour(chart, static_cast<std::size_t>(chart.series[i].colourOf));
    if (!shares[i]) colours[i] = own++;
  }
  for (std::size_t i = 0; i < count; ++i)
    if (shares[i]) colours[i] = colours[static_cast<std::size_t>(chart.series[i].colourOf)];
  return colours;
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
  if (std::string problem = CheckAxis(x, chart.logX, "x"); !problem.empty()) return problem;
  return CheckAxis(y, chart.logY, "y");
}
