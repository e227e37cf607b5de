#include "plot/braille_layout.h"

#include <algorithm>
#include <cmath>

#include "plot/text_fit.h"

namespace {

constexpr int kMinimumPlotRows = 3;
constexpr int kMinimumPlotColumns = 10;
constexpr int kMaxTitleLines = 2;
constexpr int kMaxLegendLines = 2;

// The dot at a fraction of the way across `dots`. A value off the axis (a drawn point never
// is) stays within a canvas' width of it, so that no line runs across millions of dots.
int ToDot(double fraction, int dots) {
  return static_cast<int>(std::lround(std::clamp(fraction, -1.0, 2.0) * (dots - 1)));
}

bool HasLegend(const Chart& chart) {
  return std::any_of(chart.series.begin(), chart.series.end(),
                     [](const PlotSeries& s) { return !s.label.empty(); });
}

int EntryWidth(const Chart& chart, std::size_t series, bool markers, int columns) {
  const int markerWidth = markers ? 2 : 0;
  return std::min(markerWidth + TextWidth(chart.series[series].label), columns);
}

int LegendLineWidth(const Chart& chart, const LegendLine& line, bool markers, int columns) {
  int width = line.more ? static_cast<int>(kLegendMore.size()) : 0;
  for (std::size_t i = 0; i < line.entries.size(); ++i)
    width += (i ? static_cast<int>(kLegendEntryGap.size()) : 0) +
             EntryWidth(chart, line.entries[i], markers, columns);
  return width;
}

// Entries packed into lines of `columns`; past kMaxLegendLines the rest is cut to "...".
std::vector<LegendLine> PackLegend(const Chart& chart, bool markers, int columns) {
  std::vector<LegendLine> lines;
  if (!HasLegend(chart)) return lines;
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    if (lines.empty()) lines.emplace_back();
    lines.back().entries.push_back(i);
    if (lines.back().entries.size() > 1 &&
        LegendLineWidth(chart, lines.back(), markers, columns) > columns) {
      lines.back().entries.pop_back();
      lines.emplace_back().entries.push_back(i);
    }
  }
  if (lines.size() <= kMaxLegendLines) return lines;
  lines.resize(kMaxLegendLines);
  LegendLine& last = lines.back();
  last.more = true;
  while (last.entries.size() > 1 && LegendLineWidth(chart, last, markers, columns) > columns)
    last.entries.pop_back();
  return lines;
}

std::vector<BrailleTick> YTicks(const BrailleLayout& layout) {
  std::vector<BrailleTick> ticks;
  for (double value : TickValues(layout.y))
    ticks.push_back(BrailleTick{DotY(layout, value) / 4, TickLabel(layout.y, value)});
  return ticks;
}

std::vector<BrailleTick> XTicks(const BrailleLayout& layout) {
  std::vector<BrailleTick> ticks;
  for (double value : TickValues(layout.x))
    ticks.push_back(BrailleTick{DotX(layout, value) / 2, TickLabel(layout.x, value)});
  return ticks;
}

bool XLabelsFit(const BrailleLayout& layout, int columns) {
  int free = 0;
  for (const BrailleTick& tick : layout.xTicks) {
    const int start = XLabelStart(layout, tick);
    if (start < free) return false;
    free = start + TextWidth(tick.label) + 1;
  }
  return free - 1 <= columns;
}

// Chooses the x axis with the most ticks whose labels fit under the plot area, and the
// plot area's width with it; false when no axis fits.
bool FitXAxis(const Chart& chart, int columns, BrailleLayout& layout) {
  const ValueRange range = XRange(chart);
  // About one tick per eight columns leaves room between the labels.
  for (int intervals = std::max(1, columns / 8); intervals >= 1; --intervals) {
    layout.x = ChooseAxis(range.low, range.high, chart.logX, intervals);
    const std::string last = TickLabel(layout.x, layout.x.high);
    layout.plotColumns = columns - layout.gutter - 1 - TextWidth(last) / 2;
    if (layout.plotColumns < kMinimumPlotColumns) continue;
    layout.xTicks = XTicks(layout);
    if (XLabelsFit(layout, columns)) return true;
  }
  return false;
}

}  // namespace

int DotX(const BrailleLayout& layout, double x) {
  return ToDot(AxisFraction(layout.x, x), 2 * layout.plotColumns);
}

// Dot rows count down from the top.
int DotY(const BrailleLayout& layout, double y) {
  return ToDot(1 - AxisFraction(layout.y, y), 4 * layout.plotRows);
}

// The first column of an x tick label: centred on its tick, kept on the line.
int XLabelStart(const BrailleLayout& layout, const BrailleTick& tick) {
  return std::max(0, layout.gutter + 1 + tick.cell - (TextWidth(tick.label) - 1) / 2);
}

std::string LayOutBraille(const Chart& chart, int columns, int rows, BrailleLayout& layout) {
  layout.titleLines = WrapText(chart.title, columns, kMaxTitleLines);
  layout.markers = chart.series.size() > 1;
  layout.legend = PackLegend(chart, layout.markers, columns);
  const int fixedLines = static_cast<int>(layout.titleLines.size() + layout.legend.size()) +
                         (chart.yLabel.empty() ? 0 : 1) + 2 + (chart.xLabel.empty() ? 0 : 1);
  layout.plotRows = rows - fixedLines;
  if (layout.plotRows < kMinimumPlotRows || columns < kMinimumPlotColumns + 2)
    return "the terminal is too small for a plot";
  const ValueRange range = YRange(chart);
  layout.y = ChooseAxis(range.low, range.high, chart.logY, std::max(1, layout.plotRows / 2));
  layout.yTicks = YTicks(layout);
  for (const BrailleTick& tick : layout.yTicks)
    layout.gutter = std::max(layout.gutter, TextWidth(tick.label));
  if (!FitXAxis(chart, columns, layout)) return "the terminal is too narrow for a plot";
  return "";
}
