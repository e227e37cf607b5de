// What an option's values measure: the units it accepts, the unit results are given in,
// and the words its error messages use.
#pragma once

#include <cmath>
#include <span>
#include <string_view>

enum class Quantity {
  kMetres,           // lengths, sides and spacings
  kMillimetres,      // rod diameters and wire depths
  kWireMillimetres,  // wire diameters: millimetres or an AWG gauge
  kOhmMetres,        // resistivities
  kOhms,             // resistances
  kCount,            // numbers of radials: whole numbers from 1 to 1000
  kName,             // one of the option's own names, as --method takes
  kNumber,           // a plain number without a unit: a ratio, a count of rods
  kAmperes,          // fault currents
  kSeconds,          // fault durations
  kHertz,            // the system's frequency
  kKilograms,        // a person's weight
};

// A unit as a written suffix: value * multiply / divide gives the quantity's own unit.
// A gauge unit reads gauge numbers and turns each into a diameter instead; a reciprocal
// one reads a conductivity, multiply / (value * divide) giving the resistivity. A unit that is
// not metric names the column of values typed in it (length_ft, diameter_awg) and has a
// symbol for charts; a metric one is shown in the quantity's own unit.
struct Unit {
  std::string_view suffix;  // "" for the quantity's own unit written without one
  double multiply = 1;
  double divide = 1;
  bool gauge = false;
  const char* columnSuffix = nullptr;  // "_ft"; none for a metric unit
  const char* symbol = nullptr;        // "ft"
  bool reciprocal = false;
  int decimals = -1;  // of a reciprocal unit's column in a table; -1: from the own unit's
};

struct QuantityText {
  const char* noun;          // "a length", for "not a length"
  const char* examples;      // "10, 10m or 33ft"
  const char* units;         // "mm, cm, m, in or ft", for a unit that does not fit
  const char* inUnits;       // for --help: "in metres (or mm, cm, m, in, ft)"
  const char* columnSuffix;  // how the names of its columns end: "_m"; "" for a count
  const char* symbol;        // of its own unit, for charts: "m", "Ω·m"; "" for a count
};

std::span<const Unit> UnitsOf(Quantity quantity);
const QuantityText& TextOf(Quantity quantity);

// True when suffix is a unit of some quantity, to tell a unit that does not fit the option
// from text that is no unit at all.
bool IsKnownUnit(std::string_view suffix);

// The diameter in millimetres of AWG gauge n (0 to 40, with 0000, 000 and 00 as -3, -2, -1):
// 0.127 mm * 92^((36 - n) / 39).
double GaugeDiameter(double gauge);

// A value written in `unit` turned into its quantity's own unit (millimetres for a gauge).
inline double ToOwnUnit(const Unit& unit, double written) {
  if (unit.gauge) return GaugeDiameter(written);
  if (unit.reciprocal) return unit.multiply / (written * unit.divide);
  // Multiplying first keeps exact what can be (5 mm is 5 / 1000 m); where the product is
  // beyond range the quotient first may still give a number.
  const double product = written * unit.multiply;
  if (std::isfinite(product)) return product / unit.divide;
  return written / unit.divide * unit.multiply;
}

// Reads a gauge as written before "awg": 0000, 000, 00, 0 or 1 to 40 without leading zeros.
bool ParseGauge(std::string_view text, double* gauge);

// How the gauges from 0 down are written: "0", "00", "000", "0000" for 0 to -3; empty for
// the others, which are written as their numbers.
std::string_view ZeroGaugeText(double gauge);

constexpr double kLowestGauge = -3;  // 0000
constexpr double kHighestGauge = 40;
constexpr double kFewestRadials = 1;
constexpr double kMostRadials = 1000;
