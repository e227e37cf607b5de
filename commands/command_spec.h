// How a calculator command is described: its input options (each one column), its result
// columns, the warnings it may give and the arithmetic of one row, all as constant tables.
#pragma once

#include <span>

#include "commands/commands.h"
#include "commands/quantity.h"
#include "commands/row_writer.h"
#include "commands/value_set.h"

constexpr int kMostInputs = 8;
constexpr int kMostResults = 8;
constexpr int kMostWarnings = 8;

struct InputOption {
  const char* name;     // the option without its dashes, as in --length
  const char* metavar;  // for the usage line: L
  Quantity quantity;
  Column column;
  const char* help;                    // what the value is, for --help
  const ValueSet* defaults = nullptr;  // the values taken when it is not given; none: required
  const char* defaultsHelp = nullptr;
};

// One row's results, in column order, as far as the arithmetic got.
struct RowOutcome {
  double results[kMostResults];
  int produced = 0;
  unsigned warnings = 0;  // bit i: the command's warning i applies to this row

  void Produce(double value) { results[produced++] = value; }
  void Warn(int warning) { warnings |= 1u << warning; }
};

struct CalculatorCommand {
  const char* name;
  const char* summary;  // one line for its --help
  const char* example;  // the options of an example run
  std::span<const InputOption> inputs;
  std::span<const Column> results;
  std::span<const char* const> warnings;  // each the words after "warning: "
  // Works out the results from the inputs (in the inputs' order and own units). An
  // ArithmeticFault thrown on the way leaves the results produced before it.
  void (*compute)(const double* inputs, RowOutcome* outcome);
};

int RunCalculatorCommand(const CalculatorCommand& command, int argc, char** argv,
                         const CommandStreams& streams);
