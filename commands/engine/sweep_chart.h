// The chart of a calculator command's sweep, gathered from its rows: the results (each a
// line, or those --y names) against the swept numeric input with the most values (of
// those, the one that varies fastest; or the one --x names), a line for each result and
// each combination of the other swept inputs, and the inputs that keep one value in the
// title. Values are in the units they were typed in, and the axes are
// titled in words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_description.h"
#include "commands/engine/command_line.h"
#include "commands/engine/shown_inputs.h"
#include "plot/chart.h"

// Up to four significant figures for a chart's title and legend: 30, 1.628, 0.0254, 12500;
// 1e-08 and 2.5e+09 beyond everyday sizes.
std::string ChartFigure(double value);

class SweepChart {
 public:
  // The rows stream, but a chart keeps every point: a sweep of more is refused.
  static constexpr std::uint64_t kMostPoints = 100000;

  // The options fill the sweep's slots; the layout says which slot each input cell of a
  // row shows, and where the results begin; shown says how each input is shown.
  SweepChart(const char* commandName, std::span<const InputOption> options, const RowLayout& layout,
             const ShownInputs& shown, const ParsedCommandLine& parsed);

  // Why this sweep cannot be plotted, known from the options alone, as the message that
  // follows "soilohms NAME: "; empty when it may be.
  const std::string& problem() const { return problem_; }

  // One row, its input cells as shown; the first `present` cells hold values (the results
  // after them were not worked out).
  void AddRow(std::span<const RowCell> cells, std::size_t present);

  const Chart& chart() const { return chart_; }

 private:
  // Swept inputs that turn together: one, and any --pairs tied to it.
  struct SweptGroup {
    std::vector<int> cells;
    std::uint64_t size;
  };
  std::vector<SweptGroup> GroupSweptInputs(const ParsedCommandLine& parsed);
  int WidestGroup(const std::vector<SweptGroup>& groups);
  int NamedGroup(std::string_view name, const std::vector<SweptGroup>& groups);
  bool ChooseResults(const char* y);
  void PairLimits();
  std::string Named(std::span<const RowCell> cells, int cell) const;
  std::string Title(std::span<const RowCell> cells) const;

  const char* commandName_;
  std::span<const InputOption> options_;
  const RowLayout& layout_;
  const ShownInputs& shown_;
  int x_ = -1;                   // the cell of the input along the x axis
  std::vector<int> lineInputs_;  // the cells of the other swept inputs, slowest first
  std::vector<int> fixedInputs_;
  std::vector<int> results_;  // the cells of the results drawn
  std::vector<int> bounded_;  // for each, the one among them it is a limit of; -1: none
  Chart chart_;
  std::unordered_map<std::string, std::size_t> seriesOfLabel_;
  std::string problem_;
};
