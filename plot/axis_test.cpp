#include "plot/axis.h"

#include <gtest/gtest.h>

#include <cmath>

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

TEST(TickValues, RunFromLowToHighInWholeSteps) {
  std::vector<std::string> labels;
  for (double value : TickValues(Axis{0.1, 0.7, 0.1})) labels.push_back(FormatTick(value, 0.1));
  EXPECT_EQ(labels, (std::vector<std::string>{"0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}));
  EXPECT_EQ(TickValues(Axis{-4, 8, 2}), (std::vector<double>{-4, -2, 0, 2, 4, 6, 8}));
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
