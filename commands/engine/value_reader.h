// Reads an option's text into its values: a number in the screens' grammar, a list
// a,b,c or a range FIRST:LAST[:STEP], then one optional unit that applies to them all.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands/engine/quantity.h"
#include "commands/engine/value_set.h"

enum class ReadProblem {
  kNone,
  kNotAValue,      // not the grammar of numbers, lists and ranges
  kWrongUnit,      // a unit, but not one of this quantity
  kZeroStep,       // a range whose STEP is zero
  kEmptyRange,     // a range whose STEP leads away from LAST
  kTooManyValues,  // a range of more than kMostValues values
  kBeyondRange,    // a value the unit takes beyond the largest number
  kNotACount,      // a number of radials that is not whole or not within 1 to 1000
  kNotAGauge,      // a gauge that is not whole or not within 0000 to 40
  kNotAName,       // not one of the option's names, or a list of them
};

constexpr double kMostValues = 1e9;  // in one option's range

struct ReadOutcome {
  ReadProblem problem = ReadProblem::kNone;
  std::string_view unit;  // the suffix read as the unit
};

// On success fills values; otherwise leaves them alone.
ReadOutcome ReadValues(std::string_view text, Quantity quantity, ValueSet* values);

// "screen", "screen or dwight", "screen, dwight or disk".
std::string NamesInWords(std::span<const char* const> names);

// Reads one of `names`, or a list of them name,name,..., into their indexes. On success
// fills values; otherwise leaves them alone.
ReadOutcome ReadNames(std::string_view text, std::span<const char* const> names, ValueSet* values);
