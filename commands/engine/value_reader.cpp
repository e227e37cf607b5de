/*
 * Turns option text into a ValueSet or a ReadProblem. ReadValues takes the unit off the end, looks
 * it up for the quantity, and hands the rest to ReadRange if it holds a colon, otherwise to
 * ReadList. ReadNames goes its own way, matching whole items against a table of names. Each reader
 * assigns the caller's set only after its last check, which is what keeps it unchanged on a
 * problem.
 */
#include "commands/engine/value_reader.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "numbers/number_grammar.h"

namespace {

constexpr double kLastTolerance = 1e-9;  // of a step, per step counted

bool IsUnitCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '-' || ch == '/';
}

// Scans back from the end, so a digit or a point stops it: "10000ohm-cm" gives "ohm-cm" and "1e3"
// gives nothing. In "1e" the e is taken as a suffix, and no unit matches it.
std::string_view UnitSuffix(std::string_view text) {
  std::size_t start = text.size();
  while (start > 0 && IsUnitCharacter(text[start - 1])) --start;
  return text.substr(start);
}

const Unit* FindUnit(Quantity quantity, std::string_view suffix) {
  for (const Unit& unit : UnitsOf(quantity))
    if (unit.suffix == suffix) return &unit;
  return nullptr;
}

// Keeps empty parts, so "5,,10" gives three items and the empty one is then refused as a number.
// The parts are views into text and last no longer than it does.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool IsWhole(double value) {
  return std::floor(value) == value;
}

bool IsCount(double value) {
  return IsWhole(value) && value >= kFewestRadials && value <= kMostRadials;
}

// A number, or a gauge when the unit is awg.
bool ReadNumber(std::string_view token, const Unit& unit, double* value) {
  return unit.gauge ? ParseGauge(token, value) : ParseNumber(token, value);
}

// What a token that does not read is: a bad gauge when gauges are expected.
ReadProblem Unreadable(const Unit& unit) {
  return unit.gauge ? ReadProblem::kNotAGauge : ReadProblem::kNotAValue;
}

// The value the unit makes of a written one stays a number.
bool StaysInRange(double written, const Unit& unit) {
  return std::isfinite(ValueSet::List({written}, unit).At(0));
}

ReadProblem ReadList(std::string_view body, const Unit& unit, Quantity quantity, ValueSet* values) {
  std::vector<double> written;
  for (std::string_view item : Split(body, ',')) {
    double value = 0;
    if (!ReadNumber(item, unit, &value)) return Unreadable(unit);
    if (quantity == Quantity::kCount && !IsCount(value)) return ReadProblem::kNotACount;
    if (!StaysInRange(value, unit)) return ReadProblem::kBeyondRange;
    written.push_back(value);
  }
  *values = ValueSet::List(std::move(written), unit);
  return ReadProblem::kNone;
}

ReadProblem ReadRange(std::string_view body, const Unit& unit, Quantity quantity,
                      ValueSet* values) {
  // ReadValues comes here only when body holds a colon, so there are at least two parts.
  const std::vector<std::string_view> parts = Split(body, ':');
  if (parts.size() > 3) return ReadProblem::kNotAValue;
  double first = 0, last = 0, step = 1;
  if (!ReadNumber(parts[0], unit, &first) || !ReadNumber(parts[1], unit, &last))
    return Unreadable(unit);
  // STEP is a plain number even between gauges, since it is a difference and may be negative.
  if (parts.size() == 3 && !ParseNumber(parts[2], &step)) return ReadProblem::kNotAValue;
  if (unit.gauge && !IsWhole(step)) return ReadProblem::kNotAGauge;
  // Whole ends within the limits and a whole step keep every value between them a valid count as
  // well.
  if (quantity == Quantity::kCount && !(IsCount(first) && IsCount(last) && IsWhole(step)))
    return ReadProblem::kNotACount;
  // Must come before the division: 1:1:0 would otherwise work out 0 / 0.
  if (step == 0) return ReadProblem::kZeroStep;
  const double steps = (last - first) / step;
  if (steps < 0) return ReadProblem::kEmptyRange;
  const double nearest = std::round(steps);
  // Rounding can leave a whole number of steps slightly off. 0:0.3:0.1 gives 2.9999999999999996,
  // close enough to 3, so there are 4 values and the last is LAST itself. 1:2:0.3 gives about
  // 3.33, which is floored to 3 and also makes 4 values, ending at 1.9.
  const bool lastReached = std::fabs(steps - nearest) <= kLastTolerance * std::max(1.0, nearest);
  const double counted = (lastReached ? nearest : std::floor(steps)) + 1;
  // Must come before the cast to an integer below. An infinite count, as from -1e308:1e308:1e-300,
  // is refused here, and the negated form would refuse a NaN too.
  if (!(counted <= kMostValues)) return ReadProblem::kTooManyValues;
  if (!StaysInRange(first, unit) || !StaysInRange(last, unit)) return ReadProblem::kBeyondRange;
  *values =
      ValueSet::Range(first, step, last, static_cast<std::uint64_t>(counted), lastReached, unit);
  return ReadProblem::kNone;
}

}  // namespace

ReadOutcome ReadValues(std::string_view text, Quantity quantity, ValueSet* values) {
  const std::string_view suffix = UnitSuffix(text);
  const Unit* unit = FindUnit(quantity, suffix);
  // A unit of some other quantity is told apart from no unit at all: for metres, "10ohm" is
  // kWrongUnit and "10x" is kNotAValue.
  if (unit == nullptr)
    return {IsKnownUnit(suffix) ? ReadProblem::kWrongUnit : ReadProblem::kNotAValue, suffix};
  const std::string_view body = text.substr(0, text.size() - suffix.size());
  const bool range = body.find(':') != std::string_view::npos;
  return {
      range ? ReadRange(body, *unit, quantity, values) : ReadList(body, *unit, quantity, values),
      suffix};
}

std::string NamesInWords(std::span<const char* const> names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
  return text;
}

// Indexes keep the order written, and a name given twice appears twice.
ReadOutcome ReadNames(std::string_view text, std::span<const char* const> names, ValueSet* values) {
  std::vector<std::size_t> indexes;
  for (std::string_view item : Split(text, ',')) {
    const auto found = std::find(names.begin(), names.end(), item);
    if (found == names.end()) return {ReadProblem::kNotAName, {}};
    indexes.push_back(static_cast<std::size_t>(found - names.begin()));
  }
  *values = ValueSet::Names(std::move(indexes));
  return {};
}
