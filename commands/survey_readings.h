// The readings of a Wenner survey: pairs of a pin spacing and the resistance read at it,
// given on the command line or as CSV (readings_csv.h).
#pragma once

#include <string>
#include <vector>

struct SurveyReadings {
  std::vector<double> spacings;     // metres
  std::vector<double> resistances;  // ohms
};

// What makes readings unfit to fit: fewer than three, unequal counts, a value that is not
// positive. Empty when they will do.
std::string ReadingsProblem(const SurveyReadings& readings);
