#include "commands/sweep_chart.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

constexpr const char* kNeedsTwoPoints = "a plot needs a sweep of at least two points";

// At most six significant digits, without trailing zeros: 100, 1.62773, 0.0254, 1e-08.
std::string ShortNumber(double value) {
  char text[32];
  const auto end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6).ptr;
  return std::string(text, end);
}

// A count of points in whole digits while it is not absurdly large.
std::string PointCount(double points) {
  if (points >= 1e15) return ShortNumber(points);
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, points, std::chars_format::fixed, 0).ptr;
  return std::string(text, end);
}

std::string Dashed(const InputOption& input) {
  return std::string("--") + input.name;
}

}  // namespace

SweepChart::SweepChart(const CalculatorCommand& command, const ParsedCommandLine& parsed)
    : command_(command) {
  double points = 1;
  for (int k = parsed.orderCount; k-- > 0;) {  // the fastest first
    const int i = parsed.order[k];
    const std::uint64_t size = parsed.values[i].Size();
    points *= static_cast<double>(size);
    if (size == 1)
      fixedInputs_.push_back(i);
    else if (x_ < 0 &&
             command.inputs[static_cast<std::size_t>(i)].column.type == ColumnType::kNumber)
      x_ = i;
    else
      lineInputs_.push_back(i);
  }
  std::reverse(lineInputs_.begin(), lineInputs_.end());
  std::sort(fixedInputs_.begin(), fixedInputs_.end());
  if (x_ < 0 && lineInputs_.empty()) {
    problem_ = kNeedsTwoPoints;
  } else if (x_ < 0) {
    problem_ = std::string(kNeedsTwoPoints) + " of a number; " +
               Dashed(command.inputs[static_cast<std::size_t>(lineInputs_.back())]) +
               " only tells the lines apart";
  } else if (points > static_cast<double>(kMostPoints)) {
    problem_ = "a plot takes at most " + std::to_string(kMostPoints) +
               " points, and this sweep has " + PointCount(points);
  } else {
    chart_.xLabel = command.inputs[static_cast<std::size_t>(x_)].column.name;
    chart_.yLabel = command.results[0].name;
  }
}

std::string SweepChart::ValueText(std::span<const RowCell> cells, int input) const {
  const auto i = static_cast<std::size_t>(input);
  if (command_.inputs[i].column.type == ColumnType::kText) return std::string(cells[i].text);
  return ShortNumber(cells[i].number);
}

std::string SweepChart::Title(std::span<const RowCell> cells) const {
  std::string title = std::string("soilohms ") + command_.name;
  for (std::size_t k = 0; k < fixedInputs_.size(); ++k)
    title += (k == 0 ? ": " : ", ") +
             std::string(command_.inputs[static_cast<std::size_t>(fixedInputs_[k])].column.name) +
             "=" + ValueText(cells, fixedInputs_[k]);
  return title;
}

void SweepChart::AddRow(std::span<const RowCell> cells, std::size_t present) {
  if (chart_.title.empty()) chart_.title = Title(cells);
  std::string label;
  for (const int i : lineInputs_)
    label += (label.empty() ? "" : ", ") +
             std::string(command_.inputs[static_cast<std::size_t>(i)].column.name) + "=" +
             ValueText(cells, i);
  const auto [entry, added] = seriesOfLabel_.try_emplace(label, chart_.series.size());
  if (added) chart_.series.push_back(PlotSeries{label, {}});
  const std::size_t firstResult = command_.inputs.size();
  const double y =
      present > firstResult ? cells[firstResult].number : std::numeric_limits<double>::quiet_NaN();
  chart_.series[entry->second].points.push_back(
      PlotPoint{cells[static_cast<std::size_t>(x_)].number, y});
}
