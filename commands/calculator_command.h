// How a calculator command is described: its input options (each one column), its result
// columns, the warnings it may give and the arithmetic of one row, all as constant tables.
#pragma once

#include <span>

#include "commands/commands.h"
#include "commands/input_option.h"
#include "commands/quantity.h"
#include "commands/row_writer.h"
#include "commands/value_set.h"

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

int RunCalculatorCommand(const CalculatorCommand& command, int argc, char** argv,
                         const CommandStreams& streams);
