#include "commands/survey_readings.h"

#include <cmath>
#include <cstddef>

std::string ReadingsProblem(const SurveyReadings& readings) {
  if (readings.spacings.size() != readings.resistances.size())
    return std::to_string(readings.spacings.size()) + " spacings and " +
           std::to_string(readings.resistances.size()) +
           " resistances: give one resistance for each spacing";
  if (readings.spacings.size() < 3)
    return "a fit of two layers needs at least three readings; there " +
           std::string(readings.spacings.size() == 1 ? "is " : "are ") +
           std::to_string(readings.spacings.size());
  for (std::size_t i = 0; i < readings.spacings.size(); ++i)
    if (!(readings.spacings[i] > 0 && readings.resistances[i] > 0 &&
          std::isfinite(readings.spacings[i])))
      return "reading " + std::to_string(i + 1) + ": a spacing and a resistance must be above zero";
  return "";
}
