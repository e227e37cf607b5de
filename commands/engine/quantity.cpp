/*
 * Holds the tables of units and message words for each quantity and answers lookups in them.
 * FactsOf is the one place that joins a quantity to its table and its words; UnitsOf and TextOf
 * each hand out one half. The length tables are worked out at compile time from one list of
 * fractions. The gauge functions convert between AWG numbers, their written form and a diameter,
 * with 0000 to 0 carried as -3 to 0.
 */
#include "commands/engine/quantity.h"

#include <array>
#include <cmath>

#include "elementary/elementary.h"

namespace {

// Every unit of length, once: metres per unit as the exact fraction multiply / divide.
constexpr Unit kLengthUnits[] = {
    {"mm", 1, 1000},
    {"cm", 1, 100},
    {"m", 1, 1},
    {"in", 254, 10000, false, "_in", "in"},
    {"ft", 3048, 10000, false, "_ft", "ft"},
};

// Euclid's algorithm on whole numbers held in doubles. The cast drops the fraction of a / b, so
// the quotient must fit a long long. When a is the smaller, the first round merely swaps the two.
constexpr double WholeGcd(double a, double b) {
  while (b != 0) {
    const double rest = a - b * static_cast<double>(static_cast<long long>(a / b));
    a = b;
    b = rest;
  }
  return a;
}

// The lengths in a quantity whose own unit is `perMetre` to the metre, each fraction in
// its lowest terms (which differ from the table's by powers of two and ten alone, so
// that every value converts to the same bits), after the own unit written bare.
template <std::size_t Extra = 0>
constexpr auto LengthsIn(double perMetre, std::array<Unit, Extra> extra = {}) {
  // The bare unit, the table's lengths and then the extras: with awg that is 1 + 5 + 1 = 7
  // entries.
  std::array<Unit, std::size(kLengthUnits) + 1 + Extra> units{};
  units[0] = {"", 1, 1};
  for (std::size_t i = 0; i < std::size(kLengthUnits); ++i) {
    Unit unit = kLengthUnits[i];
    // Inches in millimetres: 254 * 1000 = 254000 over 10000 has the common divisor 2000, which
    // leaves 127 / 5, or 25.4.
    const double multiply = unit.multiply * perMetre, common = WholeGcd(multiply, unit.divide);
    unit.multiply = multiply / common;
    unit.divide /= common;
    units[i + 1] = unit;
  }
  for (std::size_t i = 0; i < Extra; ++i) units[std::size(kLengthUnits) + 1 + i] = extra[i];
  return units;
}

constexpr auto kMetreUnits = LengthsIn(1);
constexpr auto kMillimetreUnits = LengthsIn(1000);
// ToOwnUnit tests the gauge flag first, so awg's multiply and divide of 1 play no part in the
// conversion.
constexpr auto kWireUnits = LengthsIn<1>(1000, {Unit{"awg", 1, 1, true, "_awg", "AWG"}});

// The ohm-centimetre is the unit of many American soil surveys; ground conductivity maps
// give millisiemens per metre.
constexpr Unit kOhmMetreUnits[] = {
    {"", 1, 1},
    {"ohm-m", 1, 1},
    {"ohm-cm", 1, 100, false, "_ohm_cm", "Ω·cm"},
    {"mS/m", 1000, 1, false, "_ms_m", "mS/m", true, 2},
    {"S/m", 1, 1, false, "_s_m", "S/m", true, 5},
};
constexpr Unit kOhmUnits[] = {{"", 1, 1}, {"ohm", 1, 1}};
// Only the bare form, so no suffix fits; counts, names and plain numbers share it.
constexpr Unit kCountUnits[] = {{"", 1, 1}};
// 2kA is 2 * 1000 / 1 = 2000 amperes.
constexpr Unit kAmpereUnits[] = {{"", 1, 1}, {"A", 1, 1}, {"kA", 1000, 1}};
constexpr Unit kSecondUnits[] = {{"", 1, 1}, {"s", 1, 1}, {"ms", 1, 1000}};
constexpr Unit kHertzUnits[] = {{"", 1, 1}, {"Hz", 1, 1}};
constexpr Unit kKilogramUnits[] = {{"", 1, 1}, {"kg", 1, 1}};

constexpr QuantityText kLengthText{
    "a length", "10, 10m or 33ft", "mm, cm, m, in or ft", "in metres (or mm, cm, m, in, ft)", "_m",
    "m"};
constexpr QuantityText kMillimetreText{"a length",
                                       "2, 2mm or 0.08in",
                                       "mm, cm, m, in or ft",
                                       "in millimetres (or mm, cm, m, in, ft)",
                                       "_mm",
                                       "mm"};
constexpr QuantityText kWireText{"a wire diameter",
                                 "2, 2mm, 0.08in or 12awg",
                                 "mm, cm, m, in, ft or awg",
                                 "in millimetres (or mm, cm, m, in, ft, or a gauge: 12awg)",
                                 "_mm",
                                 "mm"};
constexpr QuantityText kResistivityText{
    "a resistivity",
    "100, 100ohm-m, 10000ohm-cm or 10mS/m",
    "ohm-m, ohm-cm, mS/m or S/m",
    "in ohm-metres (or ohm-m, ohm-cm; or a conductivity in mS/m, S/m)",
    "_ohm_m",
    "Ω·m"};
constexpr QuantityText kResistanceText{"a resistance",     "50 or 50ohm", "ohm",
                                       "in ohms (or ohm)", "_ohm",        "Ω"};
constexpr QuantityText kCountText{"a number of radials",
                                  "16, 4,8,16 or 10:80:10 (whole numbers from 1 to 1000)",
                                  "no unit",
                                  "whole numbers from 1 to 1000",
                                  "",
                                  ""};
constexpr QuantityText kNumberText{"a number", "2, 0.6 or 1:10", "no unit", "a number", "", ""};
constexpr QuantityText kCurrentText{
    "a current", "1908, 1908A or 2kA", "A or kA", "in amperes (or A, kA)", "_a", "A"};
constexpr QuantityText kTimeText{
    "a time", "0.5, 0.5s or 500ms", "s or ms", "in seconds (or s, ms)", "_s", "s"};
constexpr QuantityText kFrequencyText{
    "a frequency", "50, 60 or 60Hz", "Hz", "in hertz (or Hz)", "_hz", "Hz"};
constexpr QuantityText kWeightText{
    "a weight", "50, 70 or 70kg", "kg", "in kilograms (or kg)", "_kg", "kg"};
// The names themselves are the option's own; its messages and help list them.
constexpr QuantityText kNameText{"a name", "a name", "no unit", "by name", "", ""};

// A quantity's units and the words its messages use, looked up together.
struct QuantityFacts {
  // Both members point at constants that last as long as the program, so a QuantityFacts may be
  // copied and dropped freely.
  std::span<const Unit> units;
  const QuantityText* text;
};

QuantityFacts FactsOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::kMetres:
      return {kMetreUnits, &kLengthText};
    case Quantity::kMillimetres:
      return {kMillimetreUnits, &kMillimetreText};
    case Quantity::kWireMillimetres:
      return {kWireUnits, &kWireText};
    case Quantity::kOhmMetres:
      // Resistivities and conductivities share one table: 10000 ohm-cm is 10000 * 1 / 100 = 100
      // ohm-metres, and 10 mS/m is 1000 / (10 * 1) = 100 as well.
      return {kOhmMetreUnits, &kResistivityText};
    case Quantity::kOhms:
      return {kOhmUnits, &kResistanceText};
    case Quantity::kCount:
      // Leaves for the return after the switch, which gives the facts of a count. With no default
      // label, a compiler can warn when a new Quantity has no case here.
      break;
    case Quantity::kName:
      return {kCountUnits, &kNameText};
    case Quantity::kNumber:
      return {kCountUnits, &kNumberText};
    case Quantity::kAmperes:
      return {kAmpereUnits, &kCurrentText};
    case Quantity::kSeconds:
      return {kSecondUnits, &kTimeText};
    case Quantity::kHertz:
      return {kHertzUnits, &kFrequencyText};
    case Quantity::kKilograms:
      return {kKilogramUnits, &kWeightText};
  }
  return {kCountUnits, &kCountText};
}

}  // namespace

std::span<const Unit> UnitsOf(Quantity quantity) {
  return FactsOf(quantity).units;
}

const QuantityText& TextOf(Quantity quantity) {
  // The QuantityFacts is a temporary, but the text it points to is not, so the reference stays
  // good.
  return *FactsOf(quantity).text;
}

bool IsKnownUnit(std::string_view suffix) {
  // The wire table stands for all lengths, since it holds the suffixes of the metre and millimetre
  // tables and awg besides. A quantity with a new table of suffixes must be added here. The bare
  // entry is passed over, or an empty suffix would count as a known unit.
  for (std::span<const Unit> units :
       {std::span<const Unit>(kWireUnits), std::span<const Unit>(kOhmMetreUnits),
        std::span<const Unit>(kOhmUnits), std::span<const Unit>(kAmpereUnits),
        std::span<const Unit>(kSecondUnits), std::span<const Unit>(kHertzUnits),
        std::span<const Unit>(kKilogramUnits)})
    for (const Unit& unit : units)
      if (!unit.suffix.empty() && unit.suffix == suffix) return true;
  return false;
}

double GaugeDiameter(double gauge) {
  // Gauge 36 has the exponent 0 and gives 0.127 mm; gauge -3 has 39 / 39 = 1 and gives 0.127 * 92
  // = 11.684 mm. A higher gauge is a thinner wire.
  return 0.127 * elementary::pow(92.0, (36 - gauge) / 39);
}

std::string_view ZeroGaugeText(double gauge) {
  constexpr std::string_view kZeros = "0000";
  if (gauge > 0 || gauge < kLowestGauge) return {};
  // One zero more than the gauge lies below 0: -2 takes 1 + 2 = 3 of them, "000".
  return kZeros.substr(0, static_cast<std::size_t>(1 - gauge));
}

bool ParseGauge(std::string_view text, double* gauge) {
  // The reverse of ZeroGaugeText: "000" gives 1 - 3 = -2. These come first because the test below
  // refuses any text that starts with 0.
  if (text == "0000" || text == "000" || text == "00" || text == "0") {
    *gauge = 1 - static_cast<double>(text.size());
    return true;
  }
  // Two digits at most, so n cannot pass 99 or overflow; "05", "+5" and "012" are refused.
  if (text.empty() || text.size() > 2 || text[0] < '1' || text[0] > '9') return false;
  int n = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + (ch - '0');
  }
  // Refuses 41 to 99, which have the right shape; *gauge is written only for a gauge that is
  // accepted.
  if (n > kHighestGauge) return false;
  *gauge = n;
  return true;
}
