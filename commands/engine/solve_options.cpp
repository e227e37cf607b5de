/*
 * Turns the words of --solve and --y into the slot and result column a search works on, refusing a
 * request it cannot carry out with a message in *problem. The input's name is resolved first,
 * since the range and --pairs checks both need its slot. The choice is filled in last, and the
 * slot is already set when a --y is refused, so it counts only after a true return.
 */
#include "commands/engine/solve_options.h"

#include <string_view>

#include "commands/engine/refusal.h"
#include "commands/engine/solve_search.h"

namespace {

// "length, diameter or spacing": the names of the inputs or results.
template <class Named>
std::string NamesInWords(std::span<const Named> items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
    text += items[i].name;
  }
  return text;
}

// Compares whole names, without abbreviations. An input that takes text is passed over, so naming
// one gives -1 like an unknown name.
int FindInput(const CalculatorCommand& command, std::string_view name) {
  for (std::size_t i = 0; i < command.inputs.size(); ++i)
    if (name == command.inputs[i].name && !command.inputs[i].text) return static_cast<int>(i);
  return -1;
}

int FindResult(const CalculatorCommand& command, std::string_view name) {
  for (std::size_t i = 0; i < command.results.size(); ++i)
    if (name == command.results[i].name) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The unit typed decides too: one input can be whole in a gauge and fractional in another unit.
bool SolvesWhole(const InputOption& input, const ValueSet& values) {
  return input.quantity == Quantity::kCount || values.unit().gauge;
}

bool ReadSolveChoice(const CalculatorCommand& command, const CalculatorOptions& options,
                     const ParsedCommandLine& parsed, SolveChoice* choice, std::string* problem) {
  if (parsed.solve == nullptr) return true;
  const std::string solve = std::string("--solve '") + parsed.solve + "': ";
  const int slot = FindInput(command, parsed.solve);
  if (slot < 0)
    return Refuse(problem, solve + "not an input of " + command.name + "; try " +
                               NamesInWords(command.inputs));
  if (!IsGiven(parsed, options.targetSlot()))
    return Refuse(problem, "--solve needs --target R, the resistance to meet");
  if (parsed.plot != nullptr)
    return Refuse(problem,
                  "--solve and --plot cannot be given together; write the rows with "
                  "--format csv to chart them");
  const std::string dashed = Dashed(parsed.solve);
  double least = 0, largest = 0;
  // An input not given leaves both bounds at 0, and a single value such as 5 makes both 5, so the
  // one test below refuses either.
  if (IsGiven(parsed, slot)) WrittenBounds(parsed.values[slot], &least, &largest);
  if (!(least < largest))
    return Refuse(problem,
                  solve + "give " + dashed + " as the range to search, as in " + dashed + " 1:30");
  if (parsed.pairs && (slot == command.pairs.first || slot == command.pairs.second))
    return Refuse(problem, solve + "not an input --pairs takes: a pair is given, not found");
  choice->slot = slot;
  if (parsed.y == nullptr) return true;
  // The whole --y text must equal one name, so a list of several results matches none.
  choice->result = FindResult(command, parsed.y);
  if (choice->result < 0)
    return Refuse(problem, std::string("--y '") + parsed.y + "': not one result of " +
                               command.name + "; --solve meets one of " +
                               NamesInWords(command.results));
  return true;
}
