#include "plot/braille_chart.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "plot/braille_canvas.h"
#include "plot/braille_layout.h"
#include "plot/text_fit.h"

namespace {

constexpr std::string_view kMarkers =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kAnsiColours[] = {31, 32, 34, 35, 36, 33, 91, 92, 94, 95, 96, 93};

char Marker(std::size_t series) {
  return kMarkers[series % kMarkers.size()];
}

// One output line: text in runs of a series' colour (or none, series -1), without
// trailing blanks, ending in '\n'.
class LineBuilder {
 public:
  explicit LineBuilder(bool colour) : colour_(colour) {}

  void Add(std::string_view text, int series = -1) {
    if (colour_ && series != current_) {
      text_ += series < 0 ? std::string("\x1b[0m") : ColourCode(series);
      current_ = series;
    }
    text_ += text;
  }
  void AddBlanks(int count) {
    if (count > 0) Add(std::string(static_cast<std::size_t>(count), ' '));
  }
  std::string Finish() {
    Add("");
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    return text_ + "\n";
  }

 private:
  static std::string ColourCode(int series) {
    const int code = kAnsiColours[static_cast<std::size_t>(series) % std::size(kAnsiColours)];
    return "\x1b[" + std::to_string(code) + "m";
  }

  bool colour_;
  int current_ = -1;
  std::string text_;
};

struct Plotted {
  BrailleCanvas canvas;
  std::vector<int> markerAt;  // series whose letter stands in each cell, or -1
};

// Where a series' drawing ended, in dots.
struct SeriesEnd {
  int x, y, series;
};

// Each series' letter goes in the cell of its last point. Letters that would share a cell
// column are moved apart vertically as little as needed, keeping their top-to-bottom order.
void PlaceMarkers(const BrailleLayout& layout, std::vector<SeriesEnd> ends, Plotted& plotted) {
  std::sort(ends.begin(), ends.end(), [](const SeriesEnd& a, const SeriesEnd& b) {
    return a.x / 2 != b.x / 2 ? a.x < b.x : a.y < b.y;
  });
  for (std::size_t first = 0, last; first < ends.size(); first = last) {
    const int column = ends[first].x / 2;
    std::vector<int> rows;
    for (last = first; last < ends.size() && ends[last].x / 2 == column; ++last)
      rows.push_back(std::max(ends[last].y / 4, rows.empty() ? 0 : rows.back() + 1));
    for (std::size_t i = rows.size(); i-- > 0;)
      rows[i] = std::min(rows[i], i + 1 < rows.size() ? rows[i + 1] - 1 : layout.plotRows - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i] >= 0)
        plotted.markerAt[static_cast<std::size_t>(rows[i] * layout.plotColumns + column)] =
            ends[first + i].series;
  }
}

Plotted DrawSeries(const Chart& chart, const BrailleLayout& layout) {
  Plotted plotted{
      BrailleCanvas(layout.plotColumns, layout.plotRows),
      std::vector<int>(static_cast<std::size_t>(layout.plotColumns * layout.plotRows), -1)};
  std::vector<SeriesEnd> ends;
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const int series = static_cast<int>(s);
    bool joined = false, drawn = false;
    int lastX = 0, lastY = 0;
    for (const PlotPoint& point : chart.series[s].points) {
      if (!IsDrawn(point)) {
        joined = false;
        continue;
      }
      const int x = DotX(layout, point.x), y = DotY(layout, point.y);
      if (joined) plotted.canvas.DrawLine(lastX, lastY, x, y, series);
      plotted.canvas.SetDot(x, y, series);
      joined = drawn = true;
      lastX = x;
      lastY = y;
    }
    if (layout.markers && drawn) ends.push_back(SeriesEnd{lastX, lastY, series});
  }
  PlaceMarkers(layout, ends, plotted);
  return plotted;
}

const BrailleTick* TickAt(const std::vector<BrailleTick>& ticks, int cell) {
  for (const BrailleTick& tick : ticks)
    if (tick.cell == cell) return &tick;
  return nullptr;
}

std::string PlotRow(const BrailleLayout& layout, const Plotted& plotted, int row, bool colour) {
  LineBuilder line(colour);
  const BrailleTick* tick = TickAt(layout.yTicks, row);
  const std::string label = tick ? tick->label : "";
  line.AddBlanks(layout.gutter - TextWidth(label));
  line.Add(label);
  line.Add(tick ? "┤" : "│");
  for (int column = 0; column < layout.plotColumns; ++column) {
    const int marker =
        plotted.markerAt[static_cast<std::size_t>(row * layout.plotColumns + column)];
    const std::uint8_t dots = plotted.canvas.Dots(column, row);
    if (marker >= 0)
      line.Add(std::string(1, Marker(static_cast<std::size_t>(marker))), marker);
    else if (dots == 0)
      line.AddBlanks(1);
    else
      line.Add(BrailleCharacter(dots), plotted.canvas.SeriesAt(column, row));
  }
  return line.Finish();
}

std::string XAxisRow(const BrailleLayout& layout) {
  std::string row(static_cast<std::size_t>(layout.gutter), ' ');
  row += "└";
  for (int column = 0; column < layout.plotColumns; ++column)
    row += TickAt(layout.xTicks, column) ? "┬" : "─";
  return row + "\n";
}

std::string XTickLabelRow(const BrailleLayout& layout) {
  std::string row;
  for (const BrailleTick& tick : layout.xTicks) {
    row.resize(static_cast<std::size_t>(XLabelStart(layout, tick)), ' ');
    row += tick.label;
  }
  return row + "\n";
}

// The x axis label, centred under the plot area where it fits.
std::string XLabelRow(const Chart& chart, const BrailleLayout& layout, int columns) {
  const std::string label = FitText(chart.xLabel, columns);
  const int centred = layout.gutter + 1 + (layout.plotColumns - TextWidth(label)) / 2;
  const int start = std::clamp(centred, 0, columns - TextWidth(label));
  return std::string(static_cast<std::size_t>(start), ' ') + label + "\n";
}

std::string LegendRow(const Chart& chart, const BrailleLayout& layout, const LegendLine& legend,
                      int columns, bool colour) {
  LineBuilder line(colour);
  for (std::size_t i = 0; i < legend.entries.size(); ++i) {
    const std::size_t series = legend.entries[i];
    if (i) line.Add(kLegendEntryGap);
    if (layout.markers) {
      line.Add(std::string(1, Marker(series)), static_cast<int>(series));
      line.AddBlanks(1);
    }
    line.Add(FitText(chart.series[series].label, columns - (layout.markers ? 2 : 0)));
  }
  if (legend.more) line.Add(kLegendMore);
  return line.Finish();
}

}  // namespace

std::string DrawBraille(const Chart& chart, int columns, int rows, std::string& out,
                        BrailleOptions options) {
  if (std::string problem = CheckPlottable(chart); !problem.empty()) return problem;
  BrailleLayout layout;
  if (std::string problem = LayOutBraille(chart, columns, rows, layout); !problem.empty())
    return problem;
  const Plotted plotted = DrawSeries(chart, layout);
  for (const std::string& line : layout.titleLines) out += line + "\n";
  if (!chart.yLabel.empty()) out += FitText(chart.yLabel, columns) + "\n";
  for (int row = 0; row < layout.plotRows; ++row)
    out += PlotRow(layout, plotted, row, options.colour);
  out += XAxisRow(layout);
  out += XTickLabelRow(layout);
  if (!chart.xLabel.empty()) out += XLabelRow(chart, layout, columns);
  for (const LegendLine& legend : layout.legend)
    out += LegendRow(chart, layout, legend, columns, options.colour);
  return "";
}
