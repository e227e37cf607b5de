#include "commands/sweep_chart.h"

#include <algorithm>
#include <limits>

#include "numbers/precision_text.h"

namespace {

constexpr const char* kNeedsTwoPoints = "a plot needs a sweep of at least two points";

// At most six significant digits, without trailing zeros: 100, 1.62773, 0.0254, 1e-08.
std::string ShortNumber(double value) {
  return GeneralText(value, 6);
}

// A count of points in whole digits while it is not absurdly large.
std::string PointCount(double points) {
  return points >= 1e15 ? ShortNumber(points) : FixedText(points, 0);
}

std::string Dashed(const InputOption& input) {
  return std::string("--") + input.name;
}

// Where the row shows the option of `slot`; -1 when it does not (a count a target finds).
int CellOfSlot(const RowLayout& layout, int slot) {
  for (std::size_t cell = 0; cell < layout.inputCount; ++cell)
    if (layout.slots[cell] == slot) return static_cast<int>(cell);
  return -1;
}

}  // namespace

SweepChart::SweepChart(const char* commandName, std::span<const InputOption> options,
                       const RowLayout& layout, const ParsedCommandLine& parsed)
    : commandName_(commandName), options_(options), layout_(layout) {
  double points = 1;
  for (int k = parsed.orderCount; k-- > 0;) {  // the fastest first
    const int cell = CellOfSlot(layout, parsed.order[k]);
    if (cell < 0) continue;
    const std::uint64_t size = parsed.values[parsed.order[k]].Size();
    points *= static_cast<double>(size);
    if (size == 1)
      fixedInputs_.push_back(cell);
    else if (x_ < 0 && layout.columns[cell].type == ColumnType::kNumber)
      x_ = cell;
    else
      lineInputs_.push_back(cell);
  }
  std::reverse(lineInputs_.begin(), lineInputs_.end());
  std::sort(fixedInputs_.begin(), fixedInputs_.end());
  if (x_ < 0 && lineInputs_.empty()) {
    problem_ = kNeedsTwoPoints;
  } else if (x_ < 0) {
    const int slot = layout.slots[lineInputs_.back()];
    problem_ = std::string(kNeedsTwoPoints) + " of a number; " +
               Dashed(options[static_cast<std::size_t>(slot)]) + " only tells the lines apart";
  } else if (points > static_cast<double>(kMostPoints)) {
    problem_ = "a plot takes at most " + std::to_string(kMostPoints) +
               " points, and this sweep has " + PointCount(points);
  } else {
    chart_.xLabel = layout.columns[x_].name;
    chart_.yLabel = layout.columns[layout.inputCount].name;
  }
}

// "name=value" of an input cell.
std::string SweepChart::Named(std::span<const RowCell> cells, int cell) const {
  const auto c = static_cast<std::size_t>(cell);
  const std::string value = layout_.columns[c].type == ColumnType::kText
                                ? std::string(cells[c].text)
                                : ShortNumber(cells[c].number);
  return std::string(layout_.columns[c].name) + "=" + value;
}

std::string SweepChart::Title(std::span<const RowCell> cells) const {
  std::string title = std::string("soilohms ") + commandName_;
  for (std::size_t k = 0; k < fixedInputs_.size(); ++k)
    title += (k == 0 ? ": " : ", ") + Named(cells, fixedInputs_[k]);
  return title;
}

void SweepChart::AddRow(std::span<const RowCell> cells, std::size_t present) {
  if (chart_.title.empty()) chart_.title = Title(cells);
  std::string label;
  for (const int cell : lineInputs_) label += (label.empty() ? "" : ", ") + Named(cells, cell);
  const auto [entry, added] = seriesOfLabel_.try_emplace(label, chart_.series.size());
  if (added) chart_.series.push_back(PlotSeries{label, {}});
  const std::size_t firstResult = layout_.inputCount;
  const double y =
      present > firstResult ? cells[firstResult].number : std::numeric_limits<double>::quiet_NaN();
  chart_.series[entry->second].points.push_back(
      PlotPoint{cells[static_cast<std::size_t>(x_)].number, y});
}
