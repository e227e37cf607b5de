#include "plot/braille_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>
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
// trailing blanks, ending in '\n'. The colour number of each series (see SeriesColours);
// none for no colour at all.
class LineBuilder {
 public:
  explicit LineBuilder(const std::vector<std::size_t>* colours) : colours_(colours) {}

  void Add(std::string_view text, int series = -1) {
    if (colours_ != nullptr && series != current_) {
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
  std::string ColourCode(int series) const {
    const std::size_t colour = (*colours_)[static_cast<std::size_t>(series)];
    return "\x1b[" + std::to_string(kAnsiColours[colour % std::size(kAnsiColours)]) + "m";
  }

  const std::vector<std::size_t>* colours_;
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

// How many cells from its series' last point a letter may be moved.
constexpr int kMarkerReach = 4;

// The offsets (column, row) of the cells within kMarkerReach, nearest first; of cells as
// near, those on the same row, then right (past a line's end) before left, above before
// below.
std::vector<std::pair<int, int>> MarkerOffsets() {
  std::vector<std::pair<int, int>> offsets;
  for (int column = -kMarkerReach; column <= kMarkerReach; ++column)
    for (int row = -kMarkerReach; row <= kMarkerReach; ++row) offsets.emplace_back(column, row);
  auto key = [](const std::pair<int, int>& offset) {
    const auto [column, row] = offset;
    const bool left = column < 0;
    const bool below = row > 0;
    return std::tuple(column * column + row * row, std::abs(row), left, below);
  };
  std::stable_sort(offsets.begin(), offsets.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
  return offsets;
}

// A series' letter goes in the cell of its last drawn point or, when an earlier series'
// letter has that cell, the nearest free cell of the plot area. A letter with no free cell
// in reach is left out; the legend still names its series.
void PlaceMarker(const BrailleLayout& layout, const SeriesEnd& end, Plotted& plotted) {
  static const std::vector<std::pair<int, int>> offsets = MarkerOffsets();
  for (const auto& [right, down] : offsets) {
    const int column = end.x / 2 + right, row = end.y / 4 + down;
    if (column < 0 || row < 0 || column >= layout.plotColumns || row >= layout.plotRows) continue;
    int& marker = plotted.markerAt[static_cast<std::size_t>(row * layout.plotColumns + column)];
    if (marker >= 0) continue;
    marker = end.series;
    return;
  }
}

// Draws one series' unbroken runs of points, ending `end` at its last drawn point; false
// when it has none.
bool DrawOneSeries(const PlotSeries& series, int index, const BrailleLayout& layout,
                   BrailleCanvas& canvas, SeriesEnd& end) {
  bool joined = false, drawn = false;
  for (const PlotPoint& point : series.points) {
    if (!IsDrawn(point)) {
      joined = false;
      continue;
    }
    const int x = DotX(layout, point.x), y = DotY(layout, point.y);
    if (series.pointsOnly) {  // a block of 2 x 2 dots, which a single dot would not show
      for (const int dx : {0, 1})
        for (const int dy : {0, 1}) canvas.SetDot(x + dx, y + dy, index);
      drawn = true;
      end = SeriesEnd{x, y, index};
      continue;
    }
    if (joined) canvas.DrawLine(end.x, end.y, x, y, index, series.dashed);
    // Every point's own dot, so that a run of one shows; but not in a dotted line's gaps.
    if (!joined || !series.dashed) canvas.SetDot(x, y, index);
    joined = drawn = true;
    end = SeriesEnd{x, y, index};
  }
  return drawn;
}

Plotted DrawSeries(const Chart& chart, const BrailleLayout& layout) {
  Plotted plotted{
      BrailleCanvas(layout.plotColumns, layout.plotRows),
      std::vector<int>(static_cast<std::size_t>(layout.plotColumns * layout.plotRows), -1)};
  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    SeriesEnd end{};
    if (DrawOneSeries(chart.series[s], static_cast<int>(s), layout, plotted.canvas, end) &&
        layout.markers)
      PlaceMarker(layout, end, plotted);
  }
  return plotted;
}

const BrailleTick* TickAt(const std::vector<BrailleTick>& ticks, int cell) {
  for (const BrailleTick& tick : ticks)
    if (tick.cell == cell) return &tick;
  return nullptr;
}

std::string PlotRow(const BrailleLayout& layout, const Plotted& plotted, int row,
                    const std::vector<std::size_t>* colours) {
  LineBuilder line(colours);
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
                      int columns, const std::vector<std::size_t>* colours) {
  LineBuilder line(colours);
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
  columns = std::clamp(columns, 0, kMostBrailleColumns);
  rows = std::clamp(rows, 0, kMostBrailleRows);
  BrailleLayout layout;
  if (std::string problem = LayOutBraille(chart, columns, rows, layout); !problem.empty())
    return problem;
  const Plotted plotted = DrawSeries(chart, layout);
  const std::vector<std::size_t> colours = SeriesColours(chart);
  const std::vector<std::size_t>* coloured = options.colour ? &colours : nullptr;
  for (const std::string& line : layout.titleLines) out += line + "\n";
  if (!chart.yLabel.empty()) out += FitText(chart.yLabel, columns) + "\n";
  for (int row = 0; row < layout.plotRows; ++row) out += PlotRow(layout, plotted, row, coloured);
  out += XAxisRow(layout);
  out += XTickLabelRow(layout);
  if (!chart.xLabel.empty()) out += XLabelRow(chart, layout, columns);
  for (const LegendLine& legend : layout.legend)
    out += LegendRow(chart, layout, legend, columns, coloured);
  return "";
}
