// What a readings file's heading says about its column: whether it names the word the
// caller looks for ("distance", "resistance") and with what unit, as spreadsheets and
// instruments write headings: distance_ft, "Distance (ft)", "RESISTANCE [Ω]", "Resistance".
#pragma once

#include <string>
#include <string_view>

#include "commands/engine/quantity.h"

struct Heading {
  bool names = false;  // the heading is the word's, with or without a unit
  std::string unit;    // as written; empty for none
};

// The heading `text` read for `word` (lower case), in any letter case, blanks around its
// parts allowed: word_unit, word (unit), word [unit] or word alone.
Heading ReadHeading(std::string_view text, std::string_view word);

// The unit of length a heading names, in any letter case, as the options take it: m, mm,
// cm, in and ft, and their names spelled out; none for a name that is not one.
const Unit* LengthUnit(std::string_view name);

// True for the units of resistance a heading may name: ohm, ohms, Ω.
bool IsOhms(std::string_view unit);
