#include "numbers/number_grammar.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

TEST(ParseNumber, AcceptsExactlyTheGrammar) {
  const struct {
    const char* text;
    bool valid;
    double value;
  } cases[] = {
      {"100", true, 100},      {"-2.5", true, -2.5},
      {"+3", true, 3},         {"1.", true, 1},
      {".5", true, 0.5},       {".", true, 0},
      {"-.", true, 0},         {"1e3", true, 1000},
      {"1E3", true, 1000},     {"2.5e-1", true, 0.25},
      {"-1.5E+2", true, -150}, {"007", true, 7},
      {".e5", true, 0},        {"1e-400", true, 0},
      {"1e308", true, 1e308},  {"1e999", false, 0},
      {"-1e999", false, 0},    {"1e", false, 0},
      {"1e+", false, 0},       {"+", false, 0},
      {"-", false, 0},         {"e5", false, 0},
      {"1.2.3", false, 0},     {"1,5", false, 0},
      {"abc", false, 0},       {"inf", false, 0},
      {"nan", false, 0},       {"0x10", false, 0},
      {"1e5.0", false, 0},     {"--1", false, 0},
      {"1-", false, 0},        {"", false, 0},
      {"12a", false, 0},       {"1e1000000000000000000000", false, 0},
      {" 1", false, 0},        {"1 ", false, 0},
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(ParseNumber(c.text, &value), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

// Each end of the range: the largest double and what rounds to it, the subnormals, and
// what lies below half the smallest of them, which reads as zero of its sign.
TEST(ParseNumber, ReadsTheEndsOfTheRange) {
  const struct {
    const char* text;
    bool valid;
    double value;
    bool negative;
  } cases[] = {
      {"0.1", true, 0.1, false},
      {"1.7976931348623157e308", true, DBL_MAX, false},
      {"1.7976931348623158e308", true, DBL_MAX, false},  // below the midpoint with 2^1024
      {"1.7976931348623159e308", false, 0, false},
      {"4.9406564584124654e-324", true, 4.9406564584124654e-324, false},
      {"2.4703282292062328e-324", true, 4.9406564584124654e-324, false},  // above 2^-1075
      {"2.4703282292062327e-324", true, 0, false},                        // below it
      {"-2e-324", true, 0, true},
      {"-0", true, 0, true},
      {"-.e7", true, 0, true},
      {"+.", true, 0, false},
      {"2.2250738585072009e-308", true, 2.2250738585072009e-308, false},  // largest subnormal
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(ParseNumber(c.text, &value), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), c.negative) << c.text;
  }
}

std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The shortest and the seventeen-digit texts of random doubles, as the library writes them,
// with a leading plus on those without sign, read back as the library reads them: as the same
// double.
TEST(ParseNumber, ReadsWhatTheLibraryReads) {
  std::mt19937_64 random(7);
  long differences = 0;
  for (int i = 0; i < 300'000; ++i) {
    std::uint64_t bits = random();
    double original = 0;
    std::memcpy(&original, &bits, sizeof original);
    if (!std::isfinite(original)) continue;
    char text[64];
    char* ends[] = {
        std::to_chars(text, text + 32, original).ptr,
        std::to_chars(text + 32, text + 64, original, std::chars_format::scientific, 16).ptr};
    for (int form = 0; form < 2; ++form) {
      const std::string written(text + 32 * form, ends[form]);
      double library = 0;
      std::from_chars(written.data(), written.data() + written.size(), library);
      for (const std::string& token : {written, (original < 0 ? "" : "+") + written}) {
        double ours = 0;
        if (!ParseNumber(token, &ours) || BitsOf(ours) != BitsOf(library) || BitsOf(ours) != bits) {
          if (++differences <= 10) ADD_FAILURE() << token;
        }
      }
    }
  }
  EXPECT_EQ(differences, 0);
}

// Past the 126 characters of the screens' line: the command line has no such limit.
TEST(ParseNumber, ReadsLongTokens) {
  const std::string ones(300, '1');
  double library = 0;
  std::from_chars(ones.data(), ones.data() + ones.size(), library);
  double ours = 0;
  ASSERT_TRUE(ParseNumber(ones, &ours));
  EXPECT_EQ(ours, library);
  ASSERT_TRUE(ParseNumber("-0." + std::string(199, '0') + "25e180", &ours));
  EXPECT_EQ(ours, -2.5e-20);
  EXPECT_FALSE(ParseNumber(std::string(310, '9'), &ours));
  EXPECT_FALSE(ParseNumber(ones + "x", &ours));
}

}  // namespace
