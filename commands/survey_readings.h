// The readings of a Wenner survey: pairs of a pin spacing and the resistance read at it,
// given on the command line or as CSV the way a spreadsheet exports them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SurveyReadings {
  std::vector<double> spacings;     // metres
  std::vector<double> resistances;  // ohms
};

// CSV text (RFC 4180, CRLF or LF line ends, a UTF-8 byte-order mark allowed) with a header
// that names a spacing column with its unit (spacing_m, spacing_mm, spacing_cm, spacing_in,
// spacing_ft) and a resistance column (resistance_ohm); other columns are left alone, and
// so are blank lines. False with the problem in words ("line 3: 'abc' is not a number").
bool ParseSurveyCsv(std::string_view text, SurveyReadings* readings, std::string* problem);

// What makes readings unfit to fit: fewer than three, unequal counts, a value that is not
// positive. Empty when they will do.
std::string ReadingsProblem(const SurveyReadings& readings);
