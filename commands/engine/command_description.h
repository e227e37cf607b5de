// How commands are described, as constant tables: a calculator's input options (each one
// column), its result columns, the warnings it may give and the arithmetic of one row; a
// reference table's columns and cells. The engine reads these; the tables fill them in.
#pragma once

#include <cstddef>
#include <span>

#include "commands/engine/command_streams.h"
#include "commands/engine/input_option.h"
#include "commands/engine/quantity.h"
#include "commands/engine/row_writer.h"
#include "commands/engine/value_set.h"

constexpr int kMostResults = 16;
constexpr int kMostWarnings = 8;
constexpr int kMostMethods = 8;

// One row's results, in column order, as far as the arithmetic got.
struct RowOutcome {
  double results[kMostResults];
  int produced = 0;
  unsigned warnings = 0;  // bit i: the command's warning i applies to this row

  void Produce(double value) { results[produced++] = value; }
  void Warn(int warning) { warnings |= 1u << warning; }
};

// Works out the results from the inputs (in the inputs' order and own units). An
// ArithmeticFault thrown on the way leaves the results produced before it.
using ComputeRow = void (*)(const double* inputs, RowOutcome* outcome);

// One way of working the results out, under the same result columns.
struct Method {
  const char* name;     // as given to --method
  const char* formula;  // one line for --help
  ComputeRow compute;
};

// How a command answers --target R: the smallest count from 1 to `most` whose resistance
// is at most R, scanning the counts in order.
struct TargetSearch {
  Column count;  // the column of the count answered
  int most;
  // The input each count is written to, the resistance then being the first result; or -1
  // when the results themselves are the resistances at the counts 1, 2, ..., most.
  int countInput;
  const char* range;  // after "cannot be reached ": "at any count from 1 to 1000"
  const char* least;  // before the least resistance met: "the resistance levels off at"
  const char* help;   // a paragraph for --help
};

struct CalculatorCommand {
  const char* name;
  const char* summary;  // one line for its --help
  const char* example;  // the options of an example run
  std::span<const InputOption> inputs;
  std::span<const Column> results;
  std::span<const char* const> warnings;  // each the words after "warning: "
  // The first is the one taken by default; with two or more the command takes --method.
  std::span<const Method> methods;
  const TargetSearch* target = nullptr;  // none: the command takes no --target
  // The same command in soil of two layers, whose options take the place of its soil
  // resistivity, the first input; none: uniform soil only.
  const struct CalculatorCommand* layered = nullptr;
  InputPair pairs = {};  // none: every combination, always
};

// A command that writes a fixed table of reference figures; it takes only --format.
struct ReferenceCommand {
  const char* name;
  const char* summary;
  std::span<const Column> columns;
  std::size_t (*rowCount)();
  void (*fill)(std::size_t row, RowCell* cells);  // one cell per column
  // The first columns a table shows, where the rest say for programs what its cells' text
  // says for people; 0: every one.
  std::size_t tableColumns = 0;

  std::span<const Column> ColumnsIn(OutputFormat format) const {
    if (format != OutputFormat::kTable || tableColumns == 0) return columns;
    return columns.first(tableColumns);
  }
};

// A command that reads its own options and runs itself, where a calculator's sweeps cases
// and a reference command writes a fixed table: survey, fall-of-potential, grid.
struct OwnCommand {
  const char* name;
  int (*run)(int argc, char** argv, const CommandStreams& streams);
  std::span<const InputOption> (*options)();
  // The result columns a chart of its sweep may draw (--y); none: it sweeps nothing, and
  // takes none of a sweep's options.
  std::span<const Column> (*results)() = nullptr;
  bool solve = false;  // takes --solve with its sweep
  // Its usage for the manual, groups as --help writes them ("[--pin-depth B]"), where the
  // options' table cannot tell which go together; none: the --help usage.
  std::span<const char* const> synopsis = {};
};
