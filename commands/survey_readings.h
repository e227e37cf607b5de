// The readings of a Wenner survey: pairs of a pin spacing and the resistance read at it,
// given on the command line or as CSV (readings_csv.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "commands/engine/quantity.h"

// More readings than a survey is ever read at: a list or a file of more is refused before
// it is fitted (a fit of this many takes a second or two).
constexpr std::size_t kMostReadings = 10000;

struct SurveyReadings {
  std::vector<double> spacings;     // metres
  std::vector<double> resistances;  // ohms
  // The spacings as typed, and their unit: tables show feet and inches as typed.
  std::vector<double> typedSpacings;
  Unit spacingUnit;
};

// The readings of --spacing and --resistance, each a list or a range; false with the
// problem for standard error, a list of more than kMostReadings refused unread.
bool ReadReadingLists(const char* spacing, const char* resistance, SurveyReadings* readings,
                      std::string* problem);

// The readings of a CSV file ("-": standard input) of up to kMostReadingsBytes
// (readings_csv.h).
bool ReadReadingsFile(const char* path, SurveyReadings* readings, std::string* problem);

// The one pin depth --pin-depth gives, zero or more.
bool ReadPinDepth(const char* text, double* depth, std::string* problem);

// What makes readings unfit to fit: fewer than three, unequal counts, a value that is not
// positive. Empty when they will do.
std::string ReadingsProblem(const SurveyReadings& readings);
