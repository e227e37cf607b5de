#include "numbers/fixed_real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace {

std::string Formatted(double value, int width, int decimals) {
  char text[kRealTextCapacity];
  return std::string(text, FormatReal(value, width, decimals, text));
}

TEST(FormatReal, FormatsFixedNotation) {
  const struct {
    double value;
    int width, decimals;
    const char* shown;
  } cases[] = {
      {12.5, 0, 0, "13"},
      {-12.5, 0, 0, "-13"},
      {0.96, 2, 1, "1.0"},
      {150, 2, 1, "150.0"},
      {0.15, 0, 1, "0.2"},  // cut to 11 digits first: 0.15000000000
      {2.5, 0, 0, "3"},
      {0.5, 0, 0, "1"},
      {0.4, 0, 0, "0"},
      {1e20, 0, 1, "100000000000000000000.0"},
      {-0.04, 0, 1, "-0.0"},
      {0.0, 2, 1, "0.0"},
      {-0.0, 2, 1, "0.0"},
      {0.0, 4, 1, " 0.0"},
      {5.6, 4, 1, " 5.6"},
      {19.88, 9, 1, "     19.9"},
      {2.6, 3, 0, "  3"},
      {0.74, 3, 1, "0.7"},
      {1.5, 3, 1, "1.5"},
      {100, 2, 1, "100.0"},
      {123456789012345.0, 0, 1, "123456789010000.0"},
      {0.12345678901234, 0, 14, "0.12345678901000"},
      {99999999999.5, 0, 0, "100000000000"},
      {9.99999999999, 0, 1, "10.0"},
      {-17.75, 0, 1, "-17.8"},
      {1.25, 0, 1, "1.3"},
      {1e-5, 0, 1, "0.0"},
      {-1e-5, 0, 1, "-0.0"},
      {117.3, 0, 0, "117"},
      {1.0, 0, 3, "1.000"},
      // Seventeen digits read ...500000 here; the exact binary value lies above or below.
      {1.00000000005, 0, 10, "1.0000000001"},
      {4.13633499075, 0, 10, "4.1363349907"},
      {1.20625591645, 0, 10, "1.2062559164"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Formatted(c.value, c.width, c.decimals), c.shown)
        << c.value << " width " << c.width << " decimals " << c.decimals;
}

// Twelve digits ending in 5, held exactly (quarters and halves of whole numbers below
// 2^53): the midpoint between two eleven-digit decimals rounds away from zero, before the
// rounding to the decimals asked for.
TEST(FormatReal, ExactMidpointsRoundAwayFromZeroAtElevenDigits) {
  const struct {
    double value;
    int decimals;
    const char* shown;
  } cases[] = {
      {1234567890.25, 2, "1234567890.30"},  // not 1234567890.25 nor .20
      {-1234567890.25, 2, "-1234567890.30"},
      {1234567890.75, 1, "1234567890.8"},
      {10000000000.5, 1, "10000000001.0"},
      {-10000000000.5, 0, "-10000000001"},
      {123456789.125, 2, "123456789.13"},  // printf's %.2f: 123456789.12, the even one
      {123456789.125, 1, "123456789.1"},   // .13, then to one place
      {12345678.0625, 3, "12345678.063"},
      {1234567890.375, 3, "1234567890.400"},  // thirteen digits: .3|75 cut to .4
  };
  for (const auto& c : cases) EXPECT_EQ(Formatted(c.value, 0, c.decimals), c.shown) << c.shown;
}

TEST(FormatReal, LargestDoubleHasNoExponentForm) {
  const std::string text = Formatted(DBL_MAX, 0, 1);
  EXPECT_EQ(text.size(), 309u + 2u);
  EXPECT_EQ(text.substr(0, 12), "179769313490");  // 1.7976931348623157e308 cut to 11 digits
  EXPECT_EQ(text.substr(11), std::string(298, '0') + ".0");
}

}  // namespace
