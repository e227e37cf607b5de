// A calculator command's options, each filling one slot of the sweep: its inputs, then
// --method when it has two methods or more and --target when it answers one; and the
// columns of its rows, which those two change.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "commands/engine/command_description.h"
#include "commands/engine/command_line.h"

class CalculatorOptions {
 public:
  explicit CalculatorOptions(const CalculatorCommand& command);
  CalculatorOptions(const CalculatorOptions&) = delete;  // the --method option points into it
  CalculatorOptions& operator=(const CalculatorOptions&) = delete;

  std::span<const InputOption> all() const { return {options_, count_}; }
  int methodSlot() const { return methodSlot_; }  // -1 when there is no --method
  int targetSlot() const { return targetSlot_; }

 private:
  InputOption options_[kMostInputs];
  const char* methodNames_[kMostMethods] = {};
  std::size_t count_ = 0;
  int methodSlot_ = -1, targetSlot_ = -1;
};

// The columns of a row and the slot each input column shows. The method column, when
// --method was given, follows the command's inputs; with --target the count it finds
// leaves the inputs and the target and its answer take the place of the results. With
// --solve the input found follows the target, and the results are those at it.
struct RowLayout {
  Column columns[kMostInputs + kMostResults];
  int slots[kMostInputs] = {};  // of the input columns, in order
  std::size_t inputCount = 0, columnCount = 0;
  bool target = false;  // a count found for the target
  int solveSlot = -1;   // the input --solve finds; -1: none
};

RowLayout LayOutRow(const CalculatorCommand& command, const CalculatorOptions& options, bool method,
                    bool target, int solveSlot = -1);

// Where the row shows the option of `slot`; -1 when it does not (a count a target finds).
int CellOfSlot(const RowLayout& layout, int slot);

// True when the option of `slot` (-1: none) was written on the command line.
bool IsGiven(const ParsedCommandLine& parsed, int slot);

// With --target the count it finds is not given as well; false with the message if it is.
bool CheckTargetOptions(const CalculatorCommand& command, const CalculatorOptions& options,
                        const ParsedCommandLine& parsed, std::string* problem);
