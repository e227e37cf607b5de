#include "numbers/precision_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "numbers/shortest_digits.h"

namespace {

constexpr int kMostQuickDecimals = 17;

static_assert(kMostQuickDecimals + 1 < static_cast<int>(kPowersOfTen.size()));

// |value| (finite, not zero) in units of 10^-decimals, correctly rounded from its exact
// binary value with ties to even, when the doubles there are closer together than one
// unit; otherwise false. The shortest decimal D then lies within half a unit of the value,
// so that when D has no more places than `decimals` it is the answer. When it has more, no
// tie between two units falls strictly between the value and D (it would be a shorter or a
// nearer decimal than D), and a tie at D itself goes the way the exact value lies from D.
bool QuickUnits(double value, int decimals, std::uint64_t* units) {
  if (decimals > kMostQuickDecimals) return false;
  int binaryExponent = 0;
  std::frexp(value, &binaryExponent);
  const double spacing = std::ldexp(1.0, binaryExponent - 53);
  if (spacing * static_cast<double>(kPowersOfTen[static_cast<std::size_t>(decimals)]) >= 1)
    return false;
  const ShortestDecimal shortest = ShortestDigits(value);
  const int places = -shortest.exponent;  // after the point; below 0 for 1e15
  if (places <= decimals) {
    *units = shortest.digits * kPowersOfTen[static_cast<std::size_t>(decimals - places)];
    return true;
  }
  const int dropped = places - decimals;
  if (dropped > kMostQuickDecimals) {  // less than half a unit: digits < 10^17
    *units = 0;
    return true;
  }
  const std::uint64_t kept = shortest.digits / kPowersOfTen[static_cast<std::size_t>(dropped)];
  const std::uint64_t rest = shortest.digits % kPowersOfTen[static_cast<std::size_t>(dropped)];
  const std::uint64_t half = 5 * kPowersOfTen[static_cast<std::size_t>(dropped - 1)];
  const bool tieUp = shortest.exactSide > 0 || (shortest.exactSide == 0 && kept % 2 == 1);
  *units = kept + (rest > half || (rest == half && tieUp) ? 1 : 0);
  return true;
}

// units x 10^-decimals in fixed notation, after a minus sign when negative.
std::string UnitsText(std::uint64_t units, int decimals, bool negative) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, units).ptr;
  const auto count = static_cast<int>(end - digits);
  std::string text = negative ? "-" : "";
  text.append(static_cast<std::size_t>(std::max(0, decimals + 1 - count)), '0');  // 0.05
  text.append(digits, end);
  if (decimals > 0) text.insert(text.end() - decimals, '.');
  return text;
}

// The text print(buffer, size) writes, however long it is.
template <typename Print>
std::string Printed(Print print) {
  char text[64];
  const int length = print(text, sizeof text);
  if (length < 0) return {};
  const auto size = static_cast<std::size_t>(length);
  if (size < sizeof text) return {text, size};
  std::string wide(size, '\0');
  print(wide.data(), size + 1);
  return wide;
}

}  // namespace

std::string FixedText(double value, int decimals) {
  decimals = std::max(decimals, 0);
  std::uint64_t units = 0;
  if (value == 0) return UnitsText(0, decimals, std::signbit(value));
  if (std::isfinite(value) && QuickUnits(value, decimals, &units))
    return UnitsText(units, decimals, value < 0);
  return Printed([&](char* out, std::size_t size) {
    return std::snprintf(out, size, "%.*f", decimals, value);
  });
}

std::string GeneralText(double value, int significant) {
  significant = std::max(significant, 1);
  return Printed([&](char* out, std::size_t size) {
    return std::snprintf(out, size, "%.*g", significant, value);
  });
}
