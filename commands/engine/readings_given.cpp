/*
 * Decides from the parsed command line's given flags whether the readings come from exactly one
 * source, and otherwise words the refusal with the options' own dashed names.
 */
#include "commands/engine/readings_given.h"

#include <cstddef>

#include "commands/engine/refusal.h"

namespace {

std::string Dashed(std::span<const InputOption> options, int slot) {
  // The :: is needed: this function's name hides the global one inside the namespace.
  return ::Dashed(options[static_cast<std::size_t>(slot)].name);
}

}  // namespace

bool CheckReadingsGiven(std::span<const InputOption> options, ReadingsOptions readings,
                        const ParsedCommandLine& parsed, std::string* problem) {
  const bool lengths = parsed.given[readings.lengths];
  const bool resistances = parsed.given[readings.resistances];
  const std::string file = Dashed(options, readings.file);
  if (parsed.given[readings.file] && (lengths || resistances))
    return Refuse(problem, file + " and " + Dashed(options, readings.lengths) + " or " +
                               Dashed(options, readings.resistances) + " cannot be given together");
  if (parsed.given[readings.file] || (lengths && resistances)) return true;
  // With one list given the other is named as missing; with neither, the lengths are.
  std::string missing = Dashed(options, lengths ? readings.resistances : readings.lengths);
  missing.append(" is missing; give the readings as ").append(readings.example);
  missing.append(", or as a CSV file with ").append(file).append(" FILE");
  return Refuse(problem, missing);
}
