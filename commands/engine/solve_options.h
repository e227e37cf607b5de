// --solve INPUT: which input it finds and which result meets the target, checked against
// the command and the rest of its command line.
#pragma once

#include <string>

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_description.h"
#include "commands/engine/command_line.h"

struct SolveChoice {
  int slot = -1;   // the input to find; -1 without --solve
  int result = 0;  // the result column, by its place among the results
};

// False with the message when --solve cannot be done as written: no --target, an input
// that is not one of the command's numbers, one not given as a range to search, a --y of
// other than one result, or a chart asked for as well.
bool ReadSolveChoice(const CalculatorCommand& command, const CalculatorOptions& options,
                     const ParsedCommandLine& parsed, SolveChoice* choice, std::string* problem);

// An input whose values are whole numbers, so found as one: a count or a gauge.
bool SolvesWhole(const InputOption& input, const ValueSet& values);
