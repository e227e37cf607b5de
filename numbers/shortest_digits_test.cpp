// The shortest texts against the C++ library's own: std::to_chars of libstdc++ gives the
// expected characters for every value here.
#include "numbers/shortest_digits.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

double FromBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Ours(double value, bool general) {
  char text[kShortestTextCapacity];
  return {text, general ? WriteShortestGeneral(text, value) : WriteShortest(text, value)};
}

std::string Library(double value, bool general) {
  char text[64];
  const auto result =
      general ? std::to_chars(text, text + sizeof text, value, std::chars_format::general)
              : std::to_chars(text, text + sizeof text, value);
  return {text, result.ptr};
}

// Compares both texts of each value and its negative with the library's; reports the first
// few differences and counts them all.
class Comparison {
 public:
  void Check(double value) {
    for (const double v : {value, -value})
      for (const bool general : {false, true}) {
        ++checked_;
        const std::string ours = Ours(v, general);
        const std::string library = Library(v, general);
        if (ours == library) continue;
        if (++differences_ <= 10)
          ADD_FAILURE() << std::hexfloat << v << (general ? " general" : " plain") << ": ours "
                        << ours << ", library " << library;
      }
  }
  ~Comparison() {
    EXPECT_EQ(differences_, 0) << "of " << checked_;
    EXPECT_GT(checked_, 0);
  }

 private:
  long checked_ = 0;
  long differences_ = 0;
};

std::mt19937_64& Random() {
  static std::mt19937_64 generator(20240611);
  return generator;
}

constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;

TEST(ShortestText, MatchesTheLibraryOnRandomBitPatterns) {
  Comparison comparison;
  for (int i = 0; i < 1'500'000; ++i) {
    const double value = FromBits(Random()());
    if (std::isfinite(value)) comparison.Check(value);
  }
}

// Every exponent, subnormals (exponent 0) included, with the smallest significand (a power
// of two, whose lower neighbour is nearer), the largest, and random ones.
TEST(ShortestText, MatchesTheLibraryAtEveryExponent) {
  Comparison comparison;
  for (std::uint64_t exponent = 0; exponent < 0x7FF; ++exponent) {
    for (const std::uint64_t fraction :
         {std::uint64_t{0}, std::uint64_t{1}, kFractionMask - 1, kFractionMask})
      comparison.Check(FromBits(exponent << 52 | fraction));
    for (int i = 0; i < 200; ++i) comparison.Check(FromBits(exponent << 52 | (Random()() >> 12)));
  }
  comparison.Check(std::numeric_limits<double>::denorm_min());
  comparison.Check(std::numeric_limits<double>::min());
  comparison.Check(std::nextafter(std::numeric_limits<double>::min(), 0.0));  // largest subnormal
  comparison.Check(std::numeric_limits<double>::max());
  comparison.Check(std::nextafter(std::numeric_limits<double>::max(), 0.0));
}

// 10^e for every e a double reaches, and the doubles a few steps either side.
TEST(ShortestText, MatchesTheLibraryAroundPowersOfTen) {
  Comparison comparison;
  for (int e = -323; e <= 308; ++e) {
    const std::string text = "1e" + std::to_string(e);
    double power = 0;
    std::from_chars(text.data(), text.data() + text.size(), power);
    double below = power;
    double above = power;
    comparison.Check(power);
    for (int step = 0; step < 20; ++step) {
      comparison.Check(below = std::nextafter(below, 0.0));
      comparison.Check(above = std::nextafter(above, HUGE_VAL));
    }
  }
}

// Whole numbers print in fixed notation with their exact digits while that is no longer
// than scientific, which takes them past 2^53, where trailing digits are no longer zeros.
TEST(ShortestText, MatchesTheLibraryOnWholeNumbers) {
  Comparison comparison;
  for (int i = 0; i <= 100'000; ++i) comparison.Check(i);
  const double twoTo53 = 9007199254740992.0;
  for (int i = -5000; i <= 5000; ++i) comparison.Check(twoTo53 + 2.0 * i);
  for (int i = 0; i < 300'000; ++i) {  // below 2^64, and up to 2^80
    const std::uint64_t whole = Random()() >> (Random()() % 64);
    comparison.Check(static_cast<double>(whole));
    comparison.Check(std::ldexp(static_cast<double>(whole), 16));
  }
  for (int p = 0; p <= 22; ++p)
    for (int digits = 1; digits <= 999; digits += 7) comparison.Check(digits * std::pow(10.0, p));
}

// Of two shortest decimals equally near, the even one: the doubles c/4 with c odd between
// 2^52 and 2^53 lie halfway between two tenths that both read back as them.
TEST(ShortestText, MatchesTheLibraryOnHalfwayCases) {
  Comparison comparison;
  for (int i = 0; i < 100'000; ++i) {
    const std::uint64_t c = (std::uint64_t{1} << 52) | (Random()() >> 12) | 1;
    comparison.Check(std::ldexp(static_cast<double>(c), -2));
  }
  comparison.Check(1125899906842624.25);  // 2^50 + 1/4
  EXPECT_EQ(Ours(1125899906842624.25, false), "1125899906842624.2");
  EXPECT_EQ(Ours(1125899906842624.75, false), "1125899906842624.8");
}

// A decimal of at most fifteen significant digits survives the trip through a double, so
// the shortest digits of what it reads as are its own.
TEST(ShortestDigits, GivesBackDecimalsOfFifteenDigits) {
  long differences = 0;
  for (int i = 0; i < 500'000; ++i) {
    const int length = 1 + static_cast<int>(Random()() % 15);
    std::uint64_t digits = 0;
    for (int d = 0; d < length; ++d) digits = digits * 10 + Random()() % 10;
    if (digits == 0) continue;
    while (digits % 10 == 0) digits /= 10;
    const int exponent = static_cast<int>(Random()() % 600) - 300 - length;
    const std::string text = std::to_string(digits) + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    const ShortestDecimal shortest = ShortestDigits(value);
    if (shortest.digits != digits || shortest.exponent != exponent)
      if (++differences <= 10)
        ADD_FAILURE() << text << ": " << shortest.digits << "e" << shortest.exponent;
  }
  EXPECT_EQ(differences, 0);
}

// The side of the exact binary value against the shortest decimal, from the exact decimal
// expansion the library prints (every double has at most 767 significant digits).
int ExactSide(double value, const ShortestDecimal& shortest) {
  char text[800];
  const std::string printed(
      text, std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 766).ptr);
  const std::size_t e = printed.find('e');
  const std::string exact = printed.substr(0, 1) + printed.substr(2, e - 2);
  const int exactPower = std::stoi(printed.substr(e + 1));
  std::string digits = std::to_string(shortest.digits);
  const int power = shortest.exponent + static_cast<int>(digits.size()) - 1;
  if (exactPower != power) return exactPower > power ? 1 : -1;
  digits.resize(exact.size(), '0');
  const int order = exact.compare(digits);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

TEST(ShortestDigits, TellsWhichSideTheExactValueLies) {
  long differences = 0;
  const auto check = [&](double value) {
    const ShortestDecimal shortest = ShortestDigits(value);
    if (shortest.exactSide != ExactSide(value, shortest) && ++differences <= 10)
      ADD_FAILURE() << std::hexfloat << value << ": " << shortest.exactSide;
  };
  for (int i = 0; i < 50'000; ++i) {
    const double value = std::fabs(FromBits(Random()()));
    if (std::isfinite(value) && value != 0) check(value);
    // Around 1, where the screens' numbers are, with every digit of the exact value close.
    check(FromBits((1023 - 40 + Random()() % 80) << 52 | Random()() >> 12));
  }
  for (const double value : {0.5, 3.0, 1e22, 0.1, 1.00000000005, 1125899906842624.25}) check(value);
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(ShortestDigits(0.1).exactSide, 1);   // 0.1000000000000000055511151231257827...
  EXPECT_EQ(ShortestDigits(0.3).exactSide, -1);  // 0.2999999999999999888977697537484345...
  EXPECT_EQ(ShortestDigits(0.375).exactSide, 0);
}

// The notations, worked out by hand: scientific when it is shorter, fixed on a tie.
TEST(ShortestText, ChoosesTheNotation) {
  const struct {
    double value;
    const char* plain;
    const char* general;
  } cases[] = {
      {0.0, "0", "0"},
      {-0.0, "-0", "-0"},
      {100, "100", "100"},
      {1e4, "10000", "10000"},
      {1e5, "1e+05", "100000"},
      {1234567, "1234567", "1.234567e+06"},
      {0.001, "0.001", "0.001"},
      {1e-4, "1e-04", "0.0001"},
      {0.0001234, "0.0001234", "0.0001234"},  // 9 characters either way
      {1e-5, "1e-05", "1e-05"},
      {-2.5e-300, "-2.5e-300", "-2.5e-300"},
      {1e22, "1e+22", "1e+22"},
      // 2^70: its shortest digits 1.1805916207174113e+21 are as long as the whole number.
      {1180591620717411303424.0, "1180591620717411303424", "1.1805916207174113e+21"},
      {5e-324, "5e-324", "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf", "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan", "-nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Ours(c.value, false), c.plain) << c.plain;
    EXPECT_EQ(Ours(c.value, true), c.general) << c.plain;
    EXPECT_EQ(Library(c.value, false), c.plain) << c.plain;
    EXPECT_EQ(Library(c.value, true), c.general) << c.plain;
  }
}

}  // namespace
