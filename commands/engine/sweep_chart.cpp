#include "commands/engine/sweep_chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "commands/engine/quantity.h"
#include "commands/engine/value_reader.h"
#include "elementary/elementary.h"
#include "numbers/precision_text.h"

namespace {

constexpr const char* kNeedsTwoPoints = "--plot: a plot needs a sweep of at least two points";

// A count of points in whole digits while it is not absurdly large.
std::string PointCount(double points) {
  return points >= 1e15 ? GeneralText(points, 6) : FixedText(points, 0);
}

std::string Symbol(const Column& column) {
  return column.symbol != nullptr ? column.symbol : "";
}

std::string Words(const Column& column) {
  return column.words != nullptr ? column.words : column.name;
}

// "Length of each radial (ft)", "Number of radials".
std::string AxisTitle(const std::string& words, const std::string& symbol) {
  return symbol.empty() ? words : words + " (" + symbol + ")";
}

// The results' axis: what resistances and resistivities are, whichever result they are.
std::string ResultsTitle(const Column& first, std::size_t drawn) {
  const std::string symbol = Symbol(first);
  if (symbol == "Ω") return AxisTitle("Resistance to earth", symbol);
  if (symbol == "Ω·m" && drawn > 1) return AxisTitle("Soil resistivity", symbol);
  return AxisTitle(Words(first), symbol);
}

// The result columns of a layout, by name in words: "resistance_ohm or disk_ohm".
std::string ResultNames(const RowLayout& layout) {
  const char* names[std::size(RowLayout{}.columns)];
  std::size_t count = 0;
  for (std::size_t cell = layout.inputCount; cell < layout.columnCount; ++cell)
    names[count++] = layout.columns[cell].name;
  return NamesInWords({names, count});
}

}  // namespace

// Up to four significant figures, with no trailing zeros, and no exponent in the range of
// everyday figures: 30, 1.628, 0.0254, 12500; 1e-08 and 2.5e+09 beyond it.
std::string ChartFigure(double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0) return "0";
  if (!(magnitude >= 1e-3 && magnitude < 1e6)) return GeneralText(value, 4);
  const int power = static_cast<int>(std::floor(elementary::log10(magnitude)));
  std::string text = FixedText(value, std::max(0, 3 - power));
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

SweepChart::SweepChart(const char* commandName, std::span<const InputOption> options,
                       const RowLayout& layout, const ShownInputs& shown,
                       const ParsedCommandLine& parsed)
    : commandName_(commandName), options_(options), layout_(layout), shown_(shown) {
  const std::vector<SweptGroup> groups = GroupSweptInputs(parsed);
  std::sort(fixedInputs_.begin(), fixedInputs_.end());
  const int xGroup = parsed.x != nullptr ? NamedGroup(parsed.x, groups) : WidestGroup(groups);
  if (!problem_.empty()) return;
  double points = 1;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    points *= static_cast<double>(groups[g].size);
    if (static_cast<int>(g) != xGroup)
      lineInputs_.insert(lineInputs_.end(), groups[g].cells.begin(), groups[g].cells.end());
  }
  if (x_ < 0 && lineInputs_.empty()) {
    problem_ = kNeedsTwoPoints;
  } else if (x_ < 0) {
    const int slot = layout.slots[lineInputs_.back()];
    problem_ = std::string(kNeedsTwoPoints) + " of a number; " +
               Dashed(options[static_cast<std::size_t>(slot)].name) + " only tells the lines apart";
  } else if (points > static_cast<double>(kMostPoints)) {
    problem_ = "--plot: a plot takes at most " + std::to_string(kMostPoints) +
               " points, and this sweep has " + PointCount(points);
  } else if (ChooseResults(parsed.y)) {
    PairLimits();
    const Column& x = layout.columns[x_];
    chart_.xLabel = AxisTitle(Words(x), shown.At(layout.slots[x_]).symbol);
    chart_.yLabel = ResultsTitle(layout.columns[results_.front()], results_.size());
    chart_.logX = parsed.logX;
    chart_.logY = parsed.logY;
  }
}

// The swept inputs shown in the rows, slowest first, each with those --pairs tied to it;
// the inputs of one value go to the title.
std::vector<SweepChart::SweptGroup> SweepChart::GroupSweptInputs(const ParsedCommandLine& parsed) {
  std::vector<SweptGroup> groups;
  for (int k = 0; k < parsed.orderCount; ++k) {
    const int slot = parsed.order[k];
    const int cell = CellOfSlot(layout_, slot);
    if (cell < 0) continue;
    const std::uint64_t size = parsed.values[slot].Size();
    if (size == 1)
      fixedInputs_.push_back(cell);
    else if (parsed.tied[slot] && !groups.empty())
      groups.back().cells.push_back(cell);
    else
      groups.push_back({{cell}, size});
  }
  return groups;
}

// The group of numbers with the most values, of those the one that turns fastest, its
// first input along x; -1 when none is of numbers.
int SweepChart::WidestGroup(const std::vector<SweptGroup>& groups) {
  int widest = -1;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const int cell = groups[g].cells.front();
    if (layout_.columns[cell].type != ColumnType::kNumber) continue;
    if (widest >= 0 && groups[g].size < groups[static_cast<std::size_t>(widest)].size) continue;
    widest = static_cast<int>(g);
    x_ = cell;
  }
  return widest;
}

// The group of the input --x names, that input along x; -1 with the problem when it is
// not a swept input of numbers.
int SweepChart::NamedGroup(std::string_view name, const std::vector<SweptGroup>& groups) {
  std::vector<const char*> numbers;  // the inputs --x may name
  int slot = -1;
  for (std::size_t i = 0; i < options_.size(); ++i) {
    const int cell = CellOfSlot(layout_, static_cast<int>(i));
    if (cell < 0) continue;
    if (layout_.columns[cell].type == ColumnType::kNumber) numbers.push_back(options_[i].name);
    if (name == options_[i].name) slot = static_cast<int>(i);
  }
  const std::string quoted = "--x '" + std::string(name) + "': ";
  const int cell = slot < 0 ? -1 : CellOfSlot(layout_, slot);
  if (cell < 0 || layout_.columns[cell].type != ColumnType::kNumber) {
    problem_ = quoted +
               (cell < 0 ? "not an input of " + std::string(commandName_)
                         : std::string("its values are names, not numbers")) +
               "; use " + NamesInWords(numbers);
    return -1;
  }
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (std::find(groups[g].cells.begin(), groups[g].cells.end(), cell) == groups[g].cells.end())
      continue;
    x_ = cell;
    return static_cast<int>(g);
  }
  const InputOption& input = options_[static_cast<std::size_t>(slot)];
  problem_ = quoted + "it has one value; give " + Dashed(input.name) +
             " a list or a range, as in " + TextOf(input.quantity).examples;
  return -1;
}

// The results --y names, or by default every result in the unit of the first; false with
// the problem when the names are not results of one unit.
bool SweepChart::ChooseResults(const char* y) {
  const auto first = static_cast<int>(layout_.inputCount);
  const auto end = static_cast<int>(layout_.columnCount);
  if (y == nullptr) {
    for (int cell = first; cell < end; ++cell)
      if (Symbol(layout_.columns[cell]) == Symbol(layout_.columns[first])) results_.push_back(cell);
    return true;
  }
  for (std::string_view names = y;;) {
    const std::string_view name = names.substr(0, names.find(','));
    int cell = first;
    while (cell < end && name != layout_.columns[cell].name) ++cell;
    const std::string quoted = "--y '" + std::string(name) + "': ";
    if (cell == end) {
      problem_ =
          quoted + "not a result column of " + commandName_ + "; use " + ResultNames(layout_);
      return false;
    }
    if (std::find(results_.begin(), results_.end(), cell) != results_.end()) {
      problem_ = quoted + "named twice";
      return false;
    }
    const Column& column = layout_.columns[cell];
    if (!results_.empty() && Symbol(column) != Symbol(layout_.columns[results_.front()])) {
      problem_ = quoted + "its unit is not that of " + layout_.columns[results_.front()].name +
                 ": they cannot share an axis";
      return false;
    }
    results_.push_back(cell);
    if (name.size() == names.size()) return true;
    names.remove_prefix(name.size() + 1);
  }
}

// Where each result drawn that is a limit finds the result it bounds among those drawn.
void SweepChart::PairLimits() {
  for (const int cell : results_) {
    const char* bounds = layout_.columns[cell].limitOf;
    int found = -1;
    for (std::size_t r = 0; bounds != nullptr && r < results_.size(); ++r)
      if (std::strcmp(layout_.columns[results_[r]].name, bounds) == 0) found = static_cast<int>(r);
    bounded_.push_back(found);
  }
}

// "length 30 ft", "diameter 14 AWG", "count 16", "method dwight" of an input cell.
std::string SweepChart::Named(std::span<const RowCell> cells, int cell) const {
  const auto c = static_cast<std::size_t>(cell);
  const RowCell& value = cells[c];
  const ShownInput& shown = shown_.At(layout_.slots[c]);
  const InputOption& option = options_[static_cast<std::size_t>(layout_.slots[c])];
  std::string text = std::string(option.name) + " ";
  if (!value.text.empty())
    text += value.text;
  else
    text += ChartFigure(value.number);
  if (!shown.symbol.empty()) text += " " + shown.symbol;
  return text;
}

std::string SweepChart::Title(std::span<const RowCell> cells) const {
  std::string title = std::string("soilohms ") + commandName_;
  for (std::size_t k = 0; k < fixedInputs_.size(); ++k)
    title += (k == 0 ? ": " : ", ") + Named(cells, fixedInputs_[k]);
  return title;
}

void SweepChart::AddRow(std::span<const RowCell> cells, std::size_t present) {
  if (chart_.title.empty()) chart_.title = Title(cells);
  std::string line;
  for (const int cell : lineInputs_) line += (line.empty() ? "" : ", ") + Named(cells, cell);
  const double x = cells[static_cast<std::size_t>(x_)].number;
  std::size_t series[kMostResults];  // of each result drawn, on this row's line
  for (std::size_t r = 0; r < results_.size(); ++r) {
    const Column& column = layout_.columns[results_[r]];
    std::string label = results_.size() > 1 ? Words(column) : "";
    if (!line.empty()) label += (label.empty() ? "" : ", ") + line;
    const auto [entry, added] = seriesOfLabel_.try_emplace(label, chart_.series.size());
    if (added) chart_.series.push_back(PlotSeries{label, {}, column.limitOf != nullptr});
    series[r] = entry->second;
    const auto c = static_cast<std::size_t>(results_[r]);
    // A result not worked out, or one that does not apply (the one fewer than one rod).
    const bool drawn = present > c && !cells[c].absent;
    const double y = drawn ? cells[c].number : std::numeric_limits<double>::quiet_NaN();
    chart_.series[entry->second].points.push_back(PlotPoint{x, y});
  }
  // A limit takes the colour of the result it bounds on the same line, wherever --y put it.
  for (std::size_t r = 0; r < results_.size(); ++r)
    if (bounded_[r] >= 0)
      chart_.series[series[r]].colourOf =
          static_cast<int>(series[static_cast<std::size_t>(bounded_[r])]);
}
