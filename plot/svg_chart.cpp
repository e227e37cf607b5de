#include "plot/svg_chart.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "plot/svg_text.h"
#include "plot/text_fit.h"

namespace {

constexpr const char* kColours[] = {"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                    "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
// Past the colours, the same colours again, dashed and then dotted. A dashed series (a
// limit beside the results) has dashes of its own, one pattern for each round of colours.
constexpr const char* kDashes[] = {"", "8 4", "2 3"};
constexpr const char* kLimitDashes[] = {"6 4", "6 3 2 3", "12 4"};
constexpr const char* kGridLine = "class=\"grid\" stroke=\"#e4e4e4\"";
constexpr const char* kMinorGridLine = "class=\"minor-grid\" stroke=\"#f2f2f2\"";
constexpr double kTickLength = 5;
constexpr double kMinorTickLength = 3;
// A chart with at most this many points on the lines of its results gets a dot at each.
constexpr std::size_t kMaxMarkedPoints = 100;
constexpr double kLegendRowHeight = 18;
constexpr double kLegendLineHeight = 15;  // between the lines of one label
constexpr int kMaxLegendLabelLength = 28;
constexpr int kMaxLegendLabelLines = 2;

// Colour number `number`; past the last, the colours come round again.
std::string Colour(std::size_t number) {
  return kColours[number % std::size(kColours)];
}

std::string SeriesStroke(std::size_t series, bool dashed) {
  const std::size_t round = (series / std::size(kColours)) % std::size(kDashes);
  const std::string dashes = dashed ? kLimitDashes[round] : kDashes[round];
  return "stroke=\"" + Colour(series) + "\"" +
         (dashes.empty() ? "" : " stroke-dasharray=\"" + dashes + "\"");
}

void WriteTitle(const SvgLayout& layout, std::string& out) {
  double y = 28;
  for (const std::string& line : layout.titleLines) {
    out += SvgText(kSvgWidth / 2, y,
                   "class=\"title\" text-anchor=\"middle\" font-size=\"16\" "
                   "font-weight=\"bold\"",
                   line) +
           "\n";
    y += 20;
  }
}

// Minor ticks, on a logarithmic axis, are short and unlabelled over a lighter grid line.
void WriteXTicks(const SvgLayout& layout, std::string& out) {
  const double bottom = layout.plotTop + layout.plotHeight;
  for (double value : MinorTickValues(layout.x)) {
    const double x = layout.PixelX(value);
    out += SvgLine(x, layout.plotTop, x, bottom, kMinorGridLine) + "\n";
    out +=
        SvgLine(x, bottom, x, bottom + kMinorTickLength, "class=\"x-minor-tick\" stroke=\"#333\"") +
        "\n";
  }
  for (double value : TickValues(layout.x)) {
    const double x = layout.PixelX(value);
    out += SvgLine(x, layout.plotTop, x, bottom, kGridLine) + "\n";
    out += "<g class=\"x-tick\">" + SvgLine(x, bottom, x, bottom + kTickLength, "stroke=\"#333\"") +
           SvgText(x, bottom + 19, "text-anchor=\"middle\"", TickLabel(layout.x, value)) + "</g>\n";
  }
}

void WriteYTicks(const SvgLayout& layout, std::string& out) {
  const double left = layout.plotLeft;
  for (double value : MinorTickValues(layout.y)) {
    const double y = layout.PixelY(value);
    out += SvgLine(left, y, left + layout.plotWidth, y, kMinorGridLine) + "\n";
    out += SvgLine(left - kMinorTickLength, y, left, y, "class=\"y-minor-tick\" stroke=\"#333\"") +
           "\n";
  }
  for (double value : TickValues(layout.y)) {
    const double y = layout.PixelY(value);
    out += SvgLine(left, y, left + layout.plotWidth, y, kGridLine) + "\n";
    out += "<g class=\"y-tick\">" + SvgLine(left - kTickLength, y, left, y, "stroke=\"#333\"") +
           SvgText(left - 8, y + 4, "text-anchor=\"end\"", TickLabel(layout.y, value)) + "</g>\n";
  }
}

void WriteAxes(const Chart& chart, const SvgLayout& layout, std::string& out) {
  out += "<rect class=\"plot-area\" x=\"" + Px(layout.plotLeft) + "\" y=\"" + Px(layout.plotTop) +
         "\" width=\"" + Px(layout.plotWidth) + "\" height=\"" + Px(layout.plotHeight) +
         "\" fill=\"none\" stroke=\"#333\"/>\n";
  const double centreX = layout.plotLeft + layout.plotWidth / 2;
  out +=
      SvgText(centreX, kSvgHeight - 14, "class=\"x-label\" text-anchor=\"middle\"", chart.xLabel) +
      "\n";
  const double centreY = layout.plotTop + layout.plotHeight / 2;
  out += SvgText(20, centreY,
                 "class=\"y-label\" text-anchor=\"middle\" transform=\"rotate(-90 20 " +
                     Px(centreY) + ")\"",
                 chart.yLabel) +
         "\n";
}

std::string Circle(double x, double y, double radius = 2.5) {
  return "<circle cx=\"" + Px(x) + "\" cy=\"" + Px(y) + "\" r=\"" + Px(radius) +
         "\" stroke=\"none\"/>";
}

// The mark of each point of a series of readings.
constexpr double kReadingRadius = 4;

// One polyline per unbroken run of points, in colour number `colour`; a run of one point
// is a dot.
void WriteSeries(const PlotSeries& series, std::size_t colour, bool markEvery,
                 const SvgLayout& layout, std::string& out) {
  out += "<g class=\"series\" fill=\"" + Colour(colour) + "\" " +
         SeriesStroke(colour, series.dashed) +
         " stroke-width=\"2\" stroke-linejoin=\"round\"><title>" + XmlEscaped(series.label) +
         "</title>\n";
  std::string run, dots;
  std::size_t runLength = 0;
  auto endRun = [&] {
    if (runLength > 1 && !series.pointsOnly)
      out += "<polyline fill=\"none\" points=\"" + run + "\"/>\n";
    run.clear();
    runLength = 0;
  };
  for (std::size_t i = 0; i < series.points.size(); ++i) {
    const PlotPoint& point = series.points[i];
    if (!IsDrawn(point)) {
      endRun();
      continue;
    }
    const double x = layout.PixelX(point.x), y = layout.PixelY(point.y);
    if (runLength++ > 0) run += ' ';
    run.append(Px(x)).append(",").append(Px(y));
    const bool alone = (i == 0 || !IsDrawn(series.points[i - 1])) &&
                       (i + 1 == series.points.size() || !IsDrawn(series.points[i + 1]));
    // A limit's points are not results of their own: only a lone one gets a dot.
    if (series.pointsOnly)
      dots += Circle(x, y, kReadingRadius);
    else if ((markEvery && !series.dashed) || alone)
      dots += Circle(x, y);
  }
  endRun();
  if (!dots.empty()) out += dots + "\n";
  out += "</g>\n";
}

// A legend label too long for one line takes two, broken at a blank, as
// "spacing_m=3, resistivity_ohm_m=100" would be cut where the series differ.
std::string LegendLabel(const std::vector<std::string>& lines, double x, double y) {
  std::string text = "<text class=\"legend-label\" x=\"" + Px(x) + "\" y=\"" + Px(y) + "\">";
  if (lines.size() == 1) return text + XmlEscaped(lines[0]) + "</text>";
  for (std::size_t i = 0; i < lines.size(); ++i)
    text += "<tspan x=\"" + Px(x) + "\" y=\"" + Px(y + kLegendLineHeight * static_cast<double>(i)) +
            "\">" + XmlEscaped(lines[i]) + "</tspan>";
  return text + "</text>";
}

double LegendEntryHeight(const std::vector<std::string>& label) {
  return kLegendRowHeight + kLegendLineHeight * static_cast<double>(label.size() - 1);
}

// How many of the labels fit beside a plot of this height, keeping a row for "and N more"
// when some do not; where that would be "and 1 more", the one left takes the row itself,
// its label on one line.
std::size_t FitLegend(const Chart& chart, std::vector<std::vector<std::string>>& labels,
                      double plotHeight) {
  double needed = 0;
  for (const std::vector<std::string>& label : labels) needed += LegendEntryHeight(label);
  const double room = needed <= plotHeight ? plotHeight : plotHeight - kLegendRowHeight;
  std::size_t shown = 0;
  for (double used = 0; shown < labels.size(); ++shown) {
    used += LegendEntryHeight(labels[shown]);
    if (shown > 0 && used > room) break;
  }
  if (shown + 1 == labels.size()) {
    labels.back() = WrapText(chart.series.back().label, kMaxLegendLabelLength, 1);
    if (labels.back().empty()) labels.back().emplace_back();
    ++shown;
  }
  return shown;
}

void WriteLegend(const Chart& chart, const std::vector<std::size_t>& colours,
                 const SvgLayout& layout, std::string& out) {
  if (!layout.legend) return;
  std::vector<std::vector<std::string>> labels;
  for (const PlotSeries& series : chart.series) {
    labels.push_back(WrapText(series.label, kMaxLegendLabelLength, kMaxLegendLabelLines));
    if (labels.back().empty()) labels.back().emplace_back();
  }
  const std::size_t shown = FitLegend(chart, labels, layout.plotHeight);
  const double x = layout.legendLeft;
  double y = layout.plotTop + 10;
  out += "<g class=\"legend\">\n";
  for (std::size_t i = 0; i < shown; ++i) {
    if (chart.series[i].pointsOnly)
      out += "<g fill=\"" + Colour(colours[i]) + "\">" + Circle(x + 12, y, kReadingRadius) + "</g>";
    else
      out += SvgLine(x, y, x + 24, y,
                     SeriesStroke(colours[i], chart.series[i].dashed) + " stroke-width=\"2\"");
    out += LegendLabel(labels[i], x + 30, y + 4) + "\n";
    y += LegendEntryHeight(labels[i]);
  }
  if (shown < labels.size())
    out += SvgText(x, y + 4, "class=\"legend-more\"",
                   "and " + std::to_string(labels.size() - shown) + " more") +
           "\n";
  out += "</g>\n";
}

}  // namespace

std::string WriteSvg(const Chart& chart, std::string& out) {
  if (std::string problem = CheckPlottable(chart); !problem.empty()) return problem;
  const SvgLayout layout = LayOutSvg(chart);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(kSvgWidth) + "\" height=\"" +
         Px(kSvgHeight) + "\" viewBox=\"0 0 " + Px(kSvgWidth) + " " + Px(kSvgHeight) +
         "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  WriteTitle(layout, out);
  WriteXTicks(layout, out);
  WriteYTicks(layout, out);
  WriteAxes(chart, layout, out);
  // A limit's points get no dots and readings' always do: neither counts.
  std::size_t marked = 0;
  for (const PlotSeries& series : chart.series)
    if (!series.dashed && !series.pointsOnly) marked += series.points.size();
  const std::vector<std::size_t> colours = SeriesColours(chart);
  for (std::size_t i = 0; i < chart.series.size(); ++i)
    WriteSeries(chart.series[i], colours[i], marked <= kMaxMarkedPoints, layout, out);
  WriteLegend(chart, colours, layout, out);
  out += "</svg>\n";
  return "";
}
