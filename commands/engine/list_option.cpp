/*
 * Reads an option's text through ReadValues and turns a failure into a message for the user. Both
 * public functions share one helper; the list reader then checks the set's size before it expands
 * the set into a vector.
 */
#include "commands/engine/list_option.h"

#include <cstdint>

#include "commands/engine/command_line.h"
#include "commands/engine/value_reader.h"

namespace {

bool ReadOutcomeOf(const char* name, const char* text, Quantity quantity, ValueSet* set,
                   std::string* problem, std::string* unit) {
  const ReadOutcome outcome = ReadValues(text, quantity, set);
  if (outcome.problem != ReadProblem::kNone) {
    *problem = ValueProblem({name, "", quantity, {}, ""}, text, outcome);
    return false;
  }
  // Set only on success; a null unit means the caller has no use for it.
  if (unit != nullptr) *unit = outcome.unit;
  return true;
}

}  // namespace

bool ReadValueSetOption(const char* name, const char* text, Quantity quantity, ValueSet* set,
                        std::string* problem) {
  return ReadOutcomeOf(name, text, quantity, set, problem, nullptr);
}

bool ReadListOption(const char* name, const char* text, Quantity quantity,
                    std::vector<double>* values, std::string* problem, std::string* unit) {
  ValueSet set;
  if (!ReadOutcomeOf(name, text, quantity, &set, problem, unit)) return false;
  // Size() is known without expanding the range, so a huge one costs no memory; exactly 10000
  // values still pass.
  if (set.Size() > kMostListValues) {
    *problem = Dashed(name) + " '" + text + "': " + std::to_string(set.Size()) +
               " values; readings come in at most " + std::to_string(kMostListValues);
    return false;
  }
  // Appends, so values already in the vector stay in front.
  for (std::uint64_t i = 0; i < set.Size(); ++i) values->push_back(set.At(i));
  return true;
}
