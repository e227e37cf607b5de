#include "plot/axis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(NiceAxis, ChoosesTheSmallestNiceStepThatFits) {
  // Worked by hand: the smallest step of 1, 2 or 5 x 10^n whose whole steps below the
  // lowest and above the highest value are at most maxIntervals apart.
  const struct {
    double low, high;
    int maxIntervals;
    double axisLow, axisHigh, step;
  } cases[] = {
      {0, 100, 10, 0, 100, 10},
      {0.3, 9.7, 10, 0, 10, 1},   // 0.5 would take 20 steps
      {1, 80, 10, 0, 80, 10},     // a radial count 1..80
      {1, 80, 4, 0, 80, 20},      // 10 would take 8
      {5, 30, 10, 5, 30, 5},      // a length sweep 5:30:5
      {-3.2, 7.1, 10, -4, 8, 2},  // 1 would take -4..8, 12 steps
      {0.0012, 0.0047, 10, 0.001, 0.005, 0.0005},
      {2.31, 58.7, 8, 0, 60, 10},  // 5 would take 12
      {1234, 5678, 5, 1000, 6000, 1000},
      {3, 7, 2, 0, 10, 5},           // 2 would take 2..8, 3 steps
      {-0.5, 7, 1, -10, 10, 10},     // taken as 2: across zero one step cannot do
      {50, 50, 8, 44, 56, 2},        // flat: widened to 45..55 first
      {0, 0, 8, -1, 1, 0.5},         // flat at zero: widened to -1..1
      {-4, -4, 8, -4.4, -3.6, 0.1},  // flat below zero: -4.4..-3.6 in 8 steps
  };
  for (const auto& c : cases) {
    const Axis axis = NiceAxis(c.low, c.high, c.maxIntervals);
    const std::string name = std::to_string(c.low) + ".." + std::to_string(c.high);
    EXPECT_NEAR(axis.low, c.axisLow, c.step * 1e-9) << name;
    EXPECT_NEAR(axis.high, c.axisHigh, c.step * 1e-9) << name;
    EXPECT_NEAR(axis.step, c.step, c.step * 1e-9) << name;
  }
}

TEST(NiceAxis, AnyRangeIsCoveredByFewEnoughNiceSteps) {
  for (double low : {-1e6, -7.3, -0.004, 0.0, 0.9, 12.0, 333.3}) {
    for (double span : {1e-5, 0.03, 1.0, 17.0, 999.0, 5e7}) {
      for (int maxIntervals : {2, 3, 8, 10}) {
        const Axis axis = NiceAxis(low, low + span, maxIntervals);
        // Covered up to rounding: the ends may miss by a billionth of a step.
        EXPECT_LE(axis.low, low + axis.step * 1e-9) << low << " " << span;
        EXPECT_GE(axis.high, low + span - axis.step * 1e-9) << low << " " << span;
        EXPECT_LE(std::round((axis.high - axis.low) / axis.step), maxIntervals);
        const double mantissa = axis.step / std::pow(10.0, std::floor(std::log10(axis.step)));
        EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                    std::fabs(mantissa - 5) < 1e-9)
            << axis.step;
      }
    }
  }
}

TEST(NiceAxis, ScalesDegenerateRangesOrStandsInForThem) {
  // Worked by hand as above. A range narrower than a billionth of its size is one value,
  // widened by a tenth each way: 0.9..1.1 takes 0.05 (0.02 would take 45..55, 10 steps).
  // Values too small to scale get the stand-in -1..1.
  const double fewUlpsAboveOne = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
  const struct {
    const char* name;
    double low, high;
    int maxIntervals;
    double axisLow, axisHigh, step;
  } cases[] = {
      {"a few ulps apart", 1, fewUlpsAboveOne, 8, 0.9, 1.1, 0.05},
      {"a trillionth apart at 1e300", 1e300, 1e300 * (1 + 1e-12), 8, 9e299, 1.1e300, 5e298},
      {"0 to 1e300", 0, 1e300, 10, 0, 1e300, 1e299},
      {"-1e300 to 1e300", -1e300, 1e300, 8, -1e300, 1e300, 5e299},  // 2e299 would take 10
      {"subnormal", 1e-320, 2e-320, 8, -1, 1, 0.5},
      {"zero to the least subnormal", 0, 5e-324, 8, -1, 1, 0.5},
  };
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    const Axis axis = NiceAxis(c.low, c.high, c.maxIntervals);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100)) << c.name;
    EXPECT_NEAR(axis.low, c.axisLow, c.step * 1e-9) << c.name;
    EXPECT_NEAR(axis.high, c.axisHigh, c.step * 1e-9) << c.name;
    EXPECT_NEAR(axis.step, c.step, c.step * 1e-9) << c.name;
    EXPECT_LE(TickValues(axis).size(), static_cast<std::size_t>(c.maxIntervals) + 1) << c.name;
  }
}

TEST(LogAxis, RunsBetweenDecadesWithTicksAtThemAndMinorTicksBetween) {
  // Worked by hand: from the power of ten at or below the lowest value to the one at or
  // above the highest, a labelled tick every 1, 2, 5, 10, ... decades, the fewest that keep
  // to maxIntervals (past 64 taken as 64) with the ends at whole multiples of them.
  const struct {
    const char* name;
    double low, high;
    int maxIntervals;
    double axisLow, axisHigh, step;
    std::vector<std::string> labels;
    std::size_t minorTicks;
  } cases[] = {
      {"three decades", 1, 1000, 10, 1, 1000, 1, {"1", "10", "100", "1000"}, 24},  // 2..900
      {"within one decade", 2, 5, 10, 1, 10, 1, {"1", "2", "5", "10"}, 6},         // 3, 4, 6..9
      {"one decade, room for two ticks", 2, 5, 2, 1, 10, 1, {"1", "10"}, 8},
      // 0.003 to 4e7 is decades -3 to 8, 11 intervals; by twos, -4 to 8.
      {"by twos",
       0.003,
       4e7,
       10,
       1e-4,
       1e8,
       2,
       {"0.0001", "0.01", "1", "100", "10000", "1e+06", "1e+08"},
       6},  // the odd decades between
      // Two decades with room for three ticks in each: 2 and 5 labelled too, 3, 4, 6..9 minor.
      {"one power of ten",
       100,
       100,
       8,
       10,
       1000,
       1,
       {"10", "20", "50", "100", "200", "500", "1000"},
       12},
      {"a few ulps apart",
       1e-5,
       1e-5 * (1 + 4e-16),
       8,
       1e-6,
       1e-4,
       1,
       {"1e-06", "2e-06", "5e-06", "1e-05", "2e-05", "5e-05", "0.0001"},
       12},
      {"two decades, room for two ticks in each",
       100,
       100,
       5,
       10,
       1000,
       1,
       {"10", "100", "1000"},
       16},
      // Rounded to hundreds of decades the ends would pass 1e307: the data's own decades.
      {"1e-290 to 1e305", 1e-290, 1e305, 8, 1e-290, 1e305, 595, {"1e-290", "1e+305"}, 6},
  };
  for (const auto& c : cases) {
    const Axis axis = LogAxis(c.low, c.high, c.maxIntervals);
    EXPECT_TRUE(axis.log) << c.name;
    EXPECT_DOUBLE_EQ(axis.low, c.axisLow) << c.name;
    EXPECT_DOUBLE_EQ(axis.high, c.axisHigh) << c.name;
    EXPECT_EQ(axis.step, c.step) << c.name;
    std::vector<std::string> labels;
    for (double value : TickValues(axis)) labels.push_back(TickLabel(axis, value));
    EXPECT_EQ(labels, c.labels) << c.name;
    EXPECT_EQ(MinorTickValues(axis).size(), c.minorTicks) << c.name;
  }
  // A hundred decades in at most 64 intervals, whatever is asked for: by twos, 51 ticks,
  // the 50 odd decades between them minor.
  const Axis hundred = LogAxis(1, 1e100, 1000);
  EXPECT_EQ(hundred.step, 2);
  EXPECT_EQ(TickValues(hundred).size(), 51u);
  EXPECT_EQ(MinorTickValues(hundred).size(), 50u);
  const std::vector<double> minors = MinorTickValues(LogAxis(2, 5, 10));
  ASSERT_EQ(minors.size(), 6u);
  const double expected[] = {3, 4, 6, 7, 8, 9};
  for (std::size_t i = 0; i < minors.size(); ++i) EXPECT_DOUBLE_EQ(minors[i], expected[i]);
  EXPECT_DOUBLE_EQ(MinorTickValues(LogAxis(1, 1000, 10))[8], 20);
  EXPECT_TRUE(MinorTickValues(NiceAxis(1, 1000, 10)).empty());
}

// With a labelled tick every few decades the minor ticks are the decades between; with one
// every few tens of decades, the tenth decades between; each in its place, never on a
// labelled tick. Worked by hand from the stride LogAxis takes (1, 2, 5, 10, 20, 50, ...,
// the fewest that keep to maxIntervals).
TEST(MinorTickValues, FallBetweenTheLabelledDecadesOfAStride) {
  const struct {
    const char* name;
    double low, high;
    int maxIntervals;
    double step;
    std::vector<int> minorDecades;
  } cases[] = {
      {"twelve decades by twos", 1, 1e12, 10, 2, {1, 3, 5, 7, 9, 11}},
      {"by twos from an even decade below zero", 0.003, 4e7, 10, 2, {-3, -1, 1, 3, 5, 7}},
      {"fifteen decades by fives", 1e-5, 1e10, 3, 5, {-4, -3, -2, -1, 1, 2, 3, 4, 6, 7, 8, 9}},
      {"by tens", 1, 1e20, 2, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
      {"by twenties", 1e-20, 1e20, 2, 20, {-10, 10}},
      {"by fifties",
       1e-100,
       1e100,
       5,
       50,
       {-90, -80, -70, -60, -40, -30, -20, -10, 10, 20, 30, 40, 60, 70, 80, 90}},
      // No stride of nice decades keeps within the normal doubles: one interval of 600.
      {"one interval of 600 decades", 1e-300, 1e300, 3, 600, {-200, -100, 0, 100, 200}},
  };
  for (const auto& c : cases) {
    const Axis axis = LogAxis(c.low, c.high, c.maxIntervals);
    EXPECT_EQ(axis.step, c.step) << c.name;
    std::vector<int> decades;
    for (const double value : MinorTickValues(axis)) {
      const double decade = std::round(std::log10(value));
      EXPECT_DOUBLE_EQ(value, std::pow(10.0, decade)) << c.name;
      decades.push_back(static_cast<int>(decade));
    }
    EXPECT_EQ(decades, c.minorDecades) << c.name;
  }
}

TEST(AxisFraction, IsInEqualStepsOrInDecades) {
  // log10(2) = 0.30103, a tenth of the way along three decades and a bit.
  const struct {
    Axis axis;
    double value, fraction;
  } cases[] = {
      {Axis{0, 80, 10}, 20, 0.25},
      {Axis{-4, 8, 2}, 8, 1},
      {LogAxis(1, 1000, 10), 10, 1.0 / 3},
      {LogAxis(1, 1000, 10), 100, 2.0 / 3},
      {LogAxis(1, 1000, 10), 2, 0.30103 / 3},
      {LogAxis(1, 1000, 10), 1000, 1},
      {LogAxis(0.01, 1, 10), 0.1, 0.5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(AxisFraction(c.axis, c.value), c.fraction, 1e-6) << c.value;
}

TEST(TickValues, RunFromLowToHighInWholeSteps) {
  std::vector<std::string> labels;
  for (double value : TickValues(Axis{0.1, 0.7, 0.1})) labels.push_back(FormatTick(value, 0.1));
  EXPECT_EQ(labels, (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}));
  EXPECT_EQ(TickValues(Axis{-4, 8, 2}), (std::vector<double>{-4, -2, 0, 2, 4, 6, 8}));
}

TEST(TickValues, AreFewEvenForAStepTooFineForTheAxis) {
  // 1e300 steps, or none at all: just the ends. Near 1e17, where neighbouring doubles are
  // 16 apart, the few dozen steps of a hair's width stay a few dozen.
  EXPECT_EQ(TickValues(Axis{0, 1, 1e-300}), (std::vector<double>{0, 1}));
  EXPECT_EQ(TickValues(Axis{0, 1, 0}), (std::vector<double>{0, 1}));
  EXPECT_EQ(TickValues(Axis{3, 4, std::nan("")}), (std::vector<double>{3, 4}));
  EXPECT_LE(TickValues(Axis{1, 1.0000000000000004, 1e-17}).size(), kMostIntervals + 1u);
  EXPECT_EQ(TickValues(Axis{1e-300, 1e300, 1e-3, true}).size(), 2u);
}

TEST(FormatTick, IsAsShortAsTheStepAllows) {
  const struct {
    double value, step;
    const char* text;
  } cases[] = {
      {0, 1, "0"},           {1e-17, 0.1, "0"},  // 0.1 * 3 - 0.3, not "-0" or "1e-17"
      {-1e-17, 0.1, "0"},    {0.1 * 3, 0.1, "0.3"},   {2.5, 0.5, "2.5"},
      {2, 0.5, "2"},  // no trailing ".0"
      {10, 5, "10"},         {-3, 1, "-3"},           {0.0015, 0.0005, "0.0015"},
      {123456, 1, "123456"}, {1.5e7, 5e6, "1.5e+07"}, {1e7, 5e6, "1e+07"},
      {2e-7, 1e-7, "2e-07"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatTick(c.value, c.step), c.text) << c.value;
}

}  // namespace
