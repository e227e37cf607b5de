// The search --solve makes, on results whose crossings are known by hand.
#include "commands/engine/solve_search.h"

#include <gtest/gtest.h>

#include <cmath>

#include "formulas/checked_math.h"

namespace {

// Results of the input in slot 0: 100 / x falls, x squared rises, (x - 5) squared falls and
// rises, and 1 / (x - 3) faults at 3.
void Falling(const double* inputs, RowOutcome* outcome) {
  outcome->Produce(100 / inputs[0]);
}
void Rising(const double* inputs, RowOutcome* outcome) {
  outcome->Produce(inputs[0] * inputs[0]);
}
void FallingThenRising(const double* inputs, RowOutcome* outcome) {
  outcome->Produce((inputs[0] - 5) * (inputs[0] - 5));
}
void FaultingAtThree(const double* inputs, RowOutcome* outcome) {
  outcome->Produce(Divide(1, inputs[0] - 3));
}

TEST(SolveSearch, FindsTheCrossingOnTheSideThatMeetsTheTarget) {
  const struct {
    ComputeRow compute;
    std::vector<double> range;
    bool whole;
    double target, answer, tolerance;  // the answer as written, and how near it must be
  } cases[] = {
      // 100 / x = 8 at x = 12.5; at most 8 and within 0.1 % of it is x from 12.5 to 12.5125.
      {Falling, {1, 30}, false, 8, 12.5, 0.0125},
      {Rising, {0, 10}, false, 50, std::sqrt(50.0), 0.0036},  // x from sqrt 49.95 to sqrt 50
      // Whole numbers: 100 / 7 = 14.3 misses 14, 100 / 8 = 12.5 meets it.
      {Falling, {1, 1000}, true, 14, 8, 0},
      // 9 * 9 = 81 meets 90 and 10 * 10 does not: the largest that meets.
      {Rising, {1, 1000}, true, 90, 9, 0},
      // A list's least and largest bound the search, wherever they are in it.
      {Falling, {20, 5, 1, 10}, false, 8, 12.5, 0.0125},
  };
  for (const auto& c : cases) {
    const ValueSet values = ValueSet::List(c.range, Unit{});
    double inputs[kMostInputs] = {};
    RowOutcome outcome;
    const SolveReport report =
        SolveForTarget({0, &values, c.whole, 0}, c.compute, inputs, c.target, &outcome);
    ASSERT_EQ(report.answer, SolveAnswer::kMet) << c.target;
    EXPECT_NEAR(report.written, c.answer, c.tolerance) << c.target;
    ASSERT_EQ(outcome.produced, 1);
    EXPECT_LE(outcome.results[0], c.target);
    if (!c.whole) {
      EXPECT_GE(outcome.results[0], c.target * (1 - 1e-3));
    }
  }
}

TEST(SolveSearch, SaysWhenTheRangeCannotReachOrRunsBothWays) {
  const ValueSet values = ValueSet::List({1, 10}, Unit{});
  double inputs[kMostInputs] = {};
  RowOutcome outcome;
  // 100 / x is 10 at least over 1 to 10: it levels off at 10 above a target of 5.
  SolveReport report = SolveForTarget({0, &values, false, 0}, Falling, inputs, 5, &outcome);
  EXPECT_EQ(report.answer, SolveAnswer::kUnreached);
  EXPECT_EQ(report.nearest, 10);
  EXPECT_FALSE(report.below);
  // Below a target of 200 throughout, coming nearest at x = 1.
  report = SolveForTarget({0, &values, false, 0}, Falling, inputs, 200, &outcome);
  EXPECT_EQ(report.answer, SolveAnswer::kUnreached);
  EXPECT_EQ(report.nearest, 100);
  EXPECT_TRUE(report.below);
  // (x - 5)^2 meets 4 at both 3 and 7.
  report = SolveForTarget({0, &values, false, 0}, FallingThenRising, inputs, 4, &outcome);
  EXPECT_EQ(report.answer, SolveAnswer::kNotMonotone);
  EXPECT_EQ(outcome.produced, 0);
  // A fault anywhere the search looks is the row's: the samples of 1 to 5 include 3.
  const ValueSet across = ValueSet::List({1, 5}, Unit{});
  EXPECT_THROW(SolveForTarget({0, &across, false, 0}, FaultingAtThree, inputs, 1, &outcome),
               ArithmeticFault);
}

}  // namespace
