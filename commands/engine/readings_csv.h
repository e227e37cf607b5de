// Readings of lengths and resistances (a Wenner survey's spacings, a fall-of-potential
// traverse's distances) as CSV, the way spreadsheets export them.
//
// The separator is a comma, or a semicolon when the header holds one outside quotes; with
// semicolons a number may have a decimal comma (1,5) as well as a point. The header names
// the length column by the caller's word, say "distance", with its unit: distance_m (or
// _mm, _cm, _in, _ft), or a heading with the unit in brackets or parentheses, in any
// letter case: "Distance (m)", "DISTANCE [ft]", "distance (metres)". The resistance column
// is resistance_ohm, "Resistance (ohm)", "Resistance [Ω]", or "Resistance" alone, taken as
// ohms. A length with no unit is refused: feet read as metres would pass unnoticed. Other
// columns are left alone, and so are blank lines (a spreadsheet's empty rows ";;" too).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commands/engine/quantity.h"

// The lengths as the file writes them, and the unit its heading names.
struct TypedLengths {
  std::vector<double> values;
  const Unit* unit = nullptr;
};

// Appends the readings to *metres and *ohms, in the file's order, and when asked the
// lengths as written to *typed. False with the problem in words ("line 3: 'abc' is not a
// number"), the vectors then as they were.
bool ParseReadingsCsv(std::string_view text, std::string_view lengthWord,
                      std::vector<double>* metres, std::vector<double>* ohms, std::string* problem,
                      TypedLengths* typed = nullptr);

// A readings file is read whole, up to this size.
constexpr std::size_t kMostReadingsBytes = 16 << 20;

// The readings of the file at `path` ("-": standard input), appended as ParseReadingsCsv
// appends them. False with the problem after "--readings 'PATH': ", a file that cannot be
// read giving the system's reason.
bool ReadReadingsFile(const char* path, std::string_view lengthWord, std::vector<double>* metres,
                      std::vector<double>* ohms, std::string* problem,
                      TypedLengths* typed = nullptr);
