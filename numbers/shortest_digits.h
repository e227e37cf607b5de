// The shortest decimal that reads back as a given double, and the two texts the command
// line writes from it: the same characters as the plain and the general to_chars of the
// C++ library, with no locale and no allocation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// digits x 10^exponent, digits without trailing zeros (1 to 17 of them).
struct ShortestDecimal {
  std::uint64_t digits = 0;
  int exponent = 0;
  // The sign of (the double's exact binary value - digits x 10^exponent): -1, 0 or +1.
  int exactSide = 0;
};

// The decimal with the fewest digits that reads back as |value|; of two such, the nearer
// to it, and of two as near, the one with an even last digit. value is finite, not zero.
ShortestDecimal ShortestDigits(double value);

// 10^0 to 10^19, every power of ten a 64-bit integer holds.
inline constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// How many decimal digits value (> 0) has.
int DigitCount(std::uint64_t value);

// Room for every text below, its sign and a NUL included.
constexpr std::size_t kShortestTextCapacity = 32;

// The shorter of fixed and scientific notation, fixed when they are as long: 0.001, 1e-05,
// 1234.5, 1e+22, 123456789012345683968 (a whole number shows its exact digits). -0 keeps
// its sign; inf, -inf, nan, -nan. Writes at out, returns the end; out must hold
// kShortestTextCapacity characters. No NUL is written.
char* WriteShortest(char* out, double value);

// As printf's %g with six significant figures chooses the notation, but with the shortest
// digits: 0.0001, 1e-05, 123456.7, 1.234567e+06. Same conventions as WriteShortest.
char* WriteShortestGeneral(char* out, double value);
