/*
 * Gathers a survey's readings from two command-line lists or from a CSV file, reads the pin depth,
 * and checks that the readings can be fitted. The readers return false with the reason in problem,
 * and both sources are held to kMostReadings. They don't compare the two lists or look at the
 * values' signs: ReadingsProblem does that, so it has to pass before the readings are used as
 * pairs.
 */
#include "commands/survey_readings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "commands/engine/input_option.h"
#include "commands/engine/list_option.h"
#include "commands/engine/readings_csv.h"
#include "commands/engine/refusal.h"
#include "commands/engine/value_set.h"

namespace {

// The option's values, in their own unit and as typed; a list too long to be readings is
// refused before it is built.
bool ReadList(const char* name, const char* text, Quantity quantity, std::vector<double>* values,
              std::vector<double>* typed, Unit* unit, std::string* problem) {
  ValueSet set;
  if (!ReadValueSetOption(name, text, quantity, &set, problem)) return false;
  // Checked before the loop, so a refused list leaves values and typed as they were.
  if (set.Size() > kMostReadings)
    return Refuse(problem, Dashed(name) + " '" + text + "': " + std::to_string(set.Size()) + " " +
                               name + "s; a survey takes at most " + std::to_string(kMostReadings) +
                               " readings");
  for (std::uint64_t i = 0; i < set.Size(); ++i) {
    values->push_back(set.At(i));
    // typed and unit may be null: resistances are kept only in ohms, while spacings also keep what
    // was typed.
    if (typed != nullptr) typed->push_back(set.Written(i));
  }
  if (unit != nullptr) *unit = set.unit();
  return true;
}

}  // namespace

bool ReadReadingLists(const char* spacing, const char* resistance, SurveyReadings* readings,
                      std::string* problem) {
  // The && stops at the first list that fails, so problem holds one message. If the resistances
  // fail, the spacings are already filled in.
  return ReadList("spacing", spacing, Quantity::kMetres, &readings->spacings,
                  &readings->typedSpacings, &readings->spacingUnit, problem) &&
         ReadList("resistance", resistance, Quantity::kOhms, &readings->resistances, nullptr,
                  nullptr, problem);
}

bool ReadReadingsFile(const char* path, SurveyReadings* readings, std::string* problem) {
  const std::string named = "--readings '" + std::string(path) + "': ";
  TypedLengths typed;
  if (!ReadReadingsFile(path, "spacing", &readings->spacings, &readings->resistances, problem,
                        &typed))
    return false;
  // The count is known only once the file has been read, so by now both lists are filled even when
  // the file is refused.
  if (readings->spacings.size() > kMostReadings)
    return Refuse(problem, named + std::to_string(readings->spacings.size()) +
                               " readings; a survey takes at most " +
                               std::to_string(kMostReadings));
  readings->typedSpacings = std::move(typed.values);
  readings->spacingUnit = *typed.unit;
  return true;
}

bool ReadPinDepth(const char* text, double* depth, std::string* problem) {
  ValueSet set;
  if (!ReadValueSetOption("pin-depth", text, Quantity::kMetres, &set, problem)) return false;
  // The size is tested first, so At(0) is asked only of a set of exactly one value. Writing !(x >=
  // 0) rather than x < 0 also turns away NaN; zero passes.
  if (set.Size() != 1 || !(set.At(0) >= 0))
    return Refuse(problem, "--pin-depth '" + std::string(text) +
                               "': one depth of zero or more, for every reading");
  *depth = set.At(0);
  return true;
}

std::string ReadingsProblem(const SurveyReadings& readings) {
  // This has to come first: the loop below uses one index for both lists.
  if (readings.spacings.size() != readings.resistances.size())
    return std::to_string(readings.spacings.size()) + " spacings and " +
           std::to_string(readings.resistances.size()) +
           " resistances: give one resistance for each spacing";
  if (readings.spacings.size() < 3)
    return "a fit of two layers needs at least three readings; there " +
           std::string(readings.spacings.size() == 1 ? "is " : "are ") +
           std::to_string(readings.spacings.size());
  // The negated test also catches NaN, which fails every comparison. Readings are numbered from
  // one in the message, so index 0 is "reading 1".
  for (std::size_t i = 0; i < readings.spacings.size(); ++i)
    if (!(readings.spacings[i] > 0 && readings.resistances[i] > 0 &&
          std::isfinite(readings.spacings[i])))
      return "reading " + std::to_string(i + 1) + ": a spacing and a resistance must be above zero";
  return "";
}
