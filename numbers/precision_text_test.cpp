// printf's notations with a precision against the library's to_chars with a precision.
#include "numbers/precision_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

std::string Library(double value, std::chars_format format, int precision) {
  char text[400];
  return {text, std::to_chars(text, text + sizeof text, value, format, precision).ptr};
}

TEST(PrecisionText, RoundsTheExactValue) {
  const struct {
    double value;
    int precision;
    const char* fixed;
    const char* general;
  } cases[] = {
      {2.5, 0, "2", "2"},          // a tie: the even neighbour
      {0.125, 2, "0.12", "0.12"},  // exact, and a tie again
      {0.15, 1, "0.1", "0.1"},     // 0.1499999999999999944...
      {1.627731, 6, "1.627731", "1.62773"},
      {1e-8, 6, "0.000000", "1e-08"},
      {0.0254, 6, "0.025400", "0.0254"},
      {1e20, 0, "100000000000000000000", "1e+20"},
      {-0.0, 3, "-0.000", "-0"},
      {123456, 6, "123456.000000", "123456"},
      {1234567, 6, "1234567.000000", "1.23457e+06"},
      {0.25, 1, "0.2", "0.2"},  // exact ties, to the even tenth
      {0.75, 1, "0.8", "0.8"},
      {0.05, 1, "0.1", "0.05"},  // 0.05000000000000000277...
      {0.35, 1, "0.3", "0.3"},   // 0.34999999999999997779...
      {-0.04, 1, "-0.0", "-0.04"},
      {9.96, 1, "10.0", "1e+01"},
      {1e15, 1, "1000000000000000.0", "1e+15"},
      {3e-300, 2, "0.00", "3e-300"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FixedText(c.value, c.precision), c.fixed) << c.fixed;
    EXPECT_EQ(GeneralText(c.value, std::max(c.precision, 1)), c.general) << c.general;
  }
  EXPECT_EQ(FixedText(DBL_MAX, 12), Library(DBL_MAX, std::chars_format::fixed, 12));
}

TEST(PrecisionText, MatchesTheLibrary) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 20'000; ++i) {
    const double value = std::ldexp(static_cast<double>(random() >> 11), -53) *
                         std::pow(10.0, static_cast<int>(random() % 40) - 20);
    const int precision = static_cast<int>(random() % 18);
    ASSERT_EQ(FixedText(value, precision), Library(value, std::chars_format::fixed, precision))
        << value;
    ASSERT_EQ(GeneralText(value, precision + 1),
              Library(value, std::chars_format::general, precision + 1))
        << value;
  }
}

TEST(PrecisionText, MatchesTheLibraryOnAnyBitPattern) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 50'000; ++i) {
    // Exponents near 0 most of the time: where the quick and the slow ways meet.
    std::uint64_t bits = random();
    if (i % 2 == 0) bits = (bits & 0x800F'FFFF'FFFF'FFFF) | ((0x3C0 + bits % 0x80) << 52);
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value)) continue;
    const int precision = static_cast<int>(random() % 21);
    ASSERT_EQ(FixedText(value, precision), Library(value, std::chars_format::fixed, precision))
        << value << " to " << precision;
  }
}

TEST(PrecisionText, MatchesTheLibraryOnDecimalTies) {
  // Values of few decimal digits, many of them ties or the doubles nearest to one.
  std::mt19937_64 random(12);
  for (int i = 0; i < 200'000; ++i) {
    const double value =
        static_cast<double>(static_cast<std::int64_t>(random() % 2'000'001) - 1'000'000) /
        std::pow(10.0, static_cast<int>(random() % 8));
    const int precision = static_cast<int>(random() % 7);
    ASSERT_EQ(FixedText(value, precision), Library(value, std::chars_format::fixed, precision))
        << value << " to " << precision;
  }
}

}  // namespace
