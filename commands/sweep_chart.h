// The chart of a calculator command's sweep, gathered from its rows as they are written:
// the first result against the swept numeric input that varies fastest, one line for each
// combination of the other swept inputs, and the inputs that keep one value in the title.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "commands/command_line.h"
#include "commands/command_spec.h"
#include "plot/chart.h"

class SweepChart {
 public:
  // The rows stream, but a chart keeps every point: a sweep of more is refused.
  static constexpr std::uint64_t kMostPoints = 100000;

  SweepChart(const CalculatorCommand& command, const ParsedCommandLine& parsed);

  // Why this sweep cannot be plotted, known from the options alone; empty when it may be.
  const std::string& problem() const { return problem_; }

  // One written row: a cell for each input, then each result; the first `present` cells
  // hold values (the results after them were not worked out).
  void AddRow(std::span<const RowCell> cells, std::size_t present);

  const Chart& chart() const { return chart_; }

 private:
  std::string ValueText(std::span<const RowCell> cells, int input) const;
  std::string Title(std::span<const RowCell> cells) const;

  const CalculatorCommand& command_;
  int x_ = -1;                   // the input along the x axis
  std::vector<int> lineInputs_;  // the other swept inputs, slowest first
  std::vector<int> fixedInputs_;
  Chart chart_;
  std::unordered_map<std::string, std::size_t> seriesOfLabel_;
  std::string problem_;
};
