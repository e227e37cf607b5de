#include <algorithm>

#include "plot/svg_chart.h"
#include "plot/text_fit.h"

namespace {

// Rough widths of a character in the fonts used, for sizing margins.
constexpr double kCharacterWidth = 7.5;      // 12 px sans-serif
constexpr double kTitleCharacterWidth = 10;  // 16 px bold
constexpr double kTitleLineHeight = 20;
constexpr int kMaxTitleLines = 2;
constexpr int kMaxLegendLabelLength = 28;
constexpr int kXIntervals = 10;
constexpr int kYIntervals = 8;

int LongestYTickLabel(const Axis& axis) {
  int longest = 0;
  for (double value : TickValues(axis))
    longest = std::max(longest, TextWidth(TickLabel(axis, value)));
  return longest;
}

int LongestLegendLabel(const Chart& chart) {
  int longest = 0;
  for (const PlotSeries& s : chart.series) longest = std::max(longest, TextWidth(s.label));
  return std::min(longest, kMaxLegendLabelLength);
}

}  // namespace

double SvgLayout::PixelX(double value) const {
  return plotLeft + AxisFraction(x, value) * plotWidth;
}

double SvgLayout::PixelY(double value) const {
  return plotTop + (1 - AxisFraction(y, value)) * plotHeight;
}

SvgLayout LayOutSvg(const Chart& chart) {
  SvgLayout layout;
  const int titleWidth = static_cast<int>((kSvgWidth - 40) / kTitleCharacterWidth);
  layout.titleLines = WrapText(chart.title, titleWidth, kMaxTitleLines);
  layout.plotTop = 24 + kTitleLineHeight * static_cast<double>(layout.titleLines.size());

  const ValueRange yRange = YRange(chart);
  layout.y = ChooseAxis(yRange.low, yRange.high, chart.logY, kYIntervals);
  // The rotated y label, then the tick labels and the ticks.
  layout.plotLeft = 46 + kCharacterWidth * LongestYTickLabel(layout.y);

  layout.legendLabelLength = LongestLegendLabel(chart);
  layout.legend = layout.legendLabelLength > 0;
  // A legend entry is a short stroke of the series' line, then its label.
  const double rightMargin = layout.legend ? 60 + kCharacterWidth * layout.legendLabelLength : 30;
  layout.plotWidth = kSvgWidth - layout.plotLeft - rightMargin;
  layout.legendLeft = layout.plotLeft + layout.plotWidth + 16;
  layout.plotHeight = kSvgHeight - 60 - layout.plotTop;

  const ValueRange xRange = XRange(chart);
  layout.x = ChooseAxis(xRange.low, xRange.high, chart.logX, kXIntervals);
  return layout;
}
