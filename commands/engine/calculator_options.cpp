/*
 * Builds the option table of a calculator command and works out from it which columns a row has.
 * An option's index in that table is its slot, and the parsed values, the given flags and the row
 * layout all refer to options by it. The layout records the slot behind each input cell, so that a
 * cell can be found again from its slot. A negative slot stands for an option that is absent.
 */
#include "commands/engine/calculator_options.h"

namespace {

const ValueSet kFirstMethod = ValueSet::Names({0});

constexpr Column kMethodColumn{"method", ColumnType::kText, 6, 0, "Method"};
constexpr Column kTargetColumn{"target_ohm", ColumnType::kNumber, 0, 2, "Target resistance"};
constexpr Column kTargetResults[] = {
    {"resistance_ohm", ColumnType::kNumber, 0, 3, "At the count found", "Ω"},
    {"fewer_ohm", ColumnType::kNumber, 0, 3, "With one fewer", "Ω"}};

}  // namespace

CalculatorOptions::CalculatorOptions(const CalculatorCommand& command) {
  // The inputs come first, so slot i is command.inputs[i]; LayOutRow and the target's countInput
  // depend on that.
  for (const InputOption& input : command.inputs) options_[count_++] = input;
  // With three inputs and two methods, method is slot 3 and target slot 4. With a single method
  // there is nothing to choose, and target is slot 3.
  if (command.methods.size() > 1) {
    for (std::size_t i = 0; i < command.methods.size(); ++i)
      methodNames_[i] = command.methods[i].name;
    methodSlot_ = static_cast<int>(count_);
    options_[count_++] = {"method",
                          "M",
                          Quantity::kName,
                          kMethodColumn,
                          "the formulas to work with (see Methods below)",
                          &kFirstMethod,
                          command.methods[0].name,
                          {methodNames_, command.methods.size()}};
  }
  // Every command takes a target: with --solve it finds an input, and a command that
  // counts rods or radials finds the count without.
  targetSlot_ = static_cast<int>(count_);
  options_[count_++] = {
      "target", "R", Quantity::kOhms, kTargetColumn, "a resistance to reach", nullptr, nullptr,
      {},       true};
}

RowLayout LayOutRow(const CalculatorCommand& command, const CalculatorOptions& options, bool method,
                    bool target, int solveSlot) {
  RowLayout layout;
  // Narrower than the argument: set only when a count is to be found, whose columns then replace
  // the command's own results.
  layout.target = target && solveSlot < 0;
  layout.solveSlot = solveSlot;
  const auto show = [&](int slot) {
    layout.columns[layout.inputCount] = options.all()[static_cast<std::size_t>(slot)].column;
    layout.slots[layout.inputCount++] = slot;
  };
  for (std::size_t i = 0; i < command.inputs.size(); ++i) {
    const int slot = static_cast<int>(i);
    if (slot != solveSlot && (!layout.target || slot != command.target->countInput)) show(slot);
  }
  // The caller may ask for the method only if the command has that option, as show indexes the
  // table unchecked.
  if (method) show(options.methodSlot());
  if (target) show(options.targetSlot());
  if (solveSlot >= 0) show(solveSlot);  // the value found, after the target it meets
  target = layout.target;
  // With inputs length and diameter, --target and --solve length, the cells so far are diameter,
  // target and length; the results follow them.
  layout.columnCount = layout.inputCount;
  if (target) {
    layout.columns[layout.columnCount++] = command.target->count;
    for (const Column& column : kTargetResults) layout.columns[layout.columnCount++] = column;
  } else {
    for (const Column& column : command.results) layout.columns[layout.columnCount++] = column;
  }
  return layout;
}

int CellOfSlot(const RowLayout& layout, int slot) {
  for (std::size_t cell = 0; cell < layout.inputCount; ++cell)
    if (layout.slots[cell] == slot) return static_cast<int>(cell);
  // The slot has no cell, as with the count input when a target finds it.
  return -1;
}

bool IsGiven(const ParsedCommandLine& parsed, int slot) {
  return slot >= 0 && parsed.given[slot];
}

bool CheckTargetOptions(const CalculatorCommand& command, const CalculatorOptions& options,
                        const ParsedCommandLine& parsed, std::string* problem) {
  // With --solve the target is left to ReadSolveChoice.
  if (parsed.solve != nullptr || !IsGiven(parsed, options.targetSlot())) return true;
  if (command.target == nullptr) {
    *problem = std::string("--target needs --solve INPUT, the input to find, as in --solve ") +
               command.inputs.back().name;
    return false;
  }
  if (!IsGiven(parsed, command.target->countInput)) return true;
  const std::string count =
      Dashed(command.inputs[static_cast<std::size_t>(command.target->countInput)].name);
  *problem = count + " and --target cannot be given together: the target finds the " +
             command.target->count.name;
  return false;
}
