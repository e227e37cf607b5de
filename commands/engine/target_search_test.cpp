// The search for the smallest count that reaches a target, on made-up resistances that
// rise and fall, and on arithmetic that faults part of the way.
#include "commands/engine/target_search.h"

#include <gtest/gtest.h>

#include <vector>

#include "formulas/checked_math.h"

namespace {

// The resistances at the counts 1 to 4 as one row's results: down, up, down again.
void Zigzag(const double*, RowOutcome* outcome) {
  for (double resistance : {10.0, 4.0, 6.0, 3.0}) outcome->Produce(resistance);
}

// Two results, then a division by zero, with a warning given first.
void FaultsAfterTwo(const double*, RowOutcome* outcome) {
  outcome->Warn(1);
  outcome->Produce(9);
  outcome->Produce(5);
  Divide(1, 0);
}

// One count at a time, from input 2: 1 / n + 2, but 100 ohms at 3 and a fault past 6.
void ByCount(const double* inputs, RowOutcome* outcome) {
  const double count = inputs[2];
  if (count > 6) Divide(1, 0);
  outcome->Produce(count == 3 ? 100 : 1 / count + 2);
}

constexpr TargetSearch kFourResults{{"rods"}, 4, -1, "with 1 to 4", "the least is", ""};
constexpr TargetSearch kCountInput{{"count"}, 10, 2, "at any count", "it levels off at", ""};

struct Answer {
  bool reached;
  std::vector<double> results;
  double least;
  int fault;
  unsigned warnings;
};

Answer Search(const TargetSearch& search, ComputeRow compute, double target) {
  const double slots[kMostInputs] = {};
  RowOutcome outcome;
  double least = -1;
  Answer answer{false, {}, 0, 0, 0};
  try {
    answer.reached = SearchTarget(search, compute, slots, target, &outcome, &least);
  } catch (const ArithmeticFault& fault) {
    answer.fault = fault.fault;
  }
  answer.results.assign(outcome.results, outcome.results + outcome.produced);
  answer.least = answer.reached || answer.fault != 0 ? 0 : least;
  answer.warnings = outcome.warnings;
  return answer;
}

TEST(SearchTarget, TakesTheSmallestCountAtOrBelowTheTarget) {
  const struct {
    double target;
    std::vector<double> results;  // count, its resistance, the one before
  } cases[] = {
      {10, {1, 10}},                        // the first count: nothing before it
      {20, {1, 10}},                        //
      {4, {2, 4, 10}},                      // exactly the target is enough
      {5.9, {2, 4, 10}}, {3.5, {4, 3, 6}},  // past the rise at 3
      {3, {4, 3, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const Answer answer = Search(kFourResults, Zigzag, c.target);
    EXPECT_TRUE(answer.reached);
    EXPECT_EQ(answer.results, c.results);
  }
}

TEST(SearchTarget, ScansACountInputAndGivesTheLeastWhenNoCountReaches) {
  const Answer zigzag = Search(kFourResults, Zigzag, 2.99);
  EXPECT_FALSE(zigzag.reached);
  EXPECT_TRUE(zigzag.results.empty());
  EXPECT_EQ(zigzag.least, 3);
  // 1 / n + 2 at n = 1, 2, 4, 5, 6: 3, 2.5, 2.25, 2.2, 2.1667; past 6 the arithmetic faults.
  const Answer byCount = Search(kCountInput, ByCount, 2.17);
  EXPECT_EQ(byCount.results, (std::vector<double>{6, 1.0 / 6 + 2, 2.2}));
  EXPECT_EQ(Search(kCountInput, ByCount, 2.5).results, (std::vector<double>{2, 2.5, 3}));
  EXPECT_EQ(Search(kCountInput, ByCount, 2.4).results, (std::vector<double>{4, 2.25, 100}));
}

TEST(SearchTarget, FaultsOnlyWhenItNeedsACountThatFaulted) {
  const Answer first = Search(kFourResults, FaultsAfterTwo, 6);
  EXPECT_EQ(first.fault, 0);
  EXPECT_EQ(first.results, (std::vector<double>{2, 5, 9}));
  EXPECT_EQ(first.warnings, 2u);
  const Answer past = Search(kFourResults, FaultsAfterTwo, 4);
  EXPECT_EQ(past.fault, kDivisionByZero);
  EXPECT_TRUE(past.results.empty());
  EXPECT_EQ(past.warnings, 2u);
  EXPECT_EQ(Search(kCountInput, ByCount, 2).fault, kDivisionByZero);
}

TEST(UnreachedMessage, NamesTheTargetAndTheLeastToFourFigures) {
  EXPECT_EQ(UnreachedMessage(kCountInput, 2, 2.51749),
            "a target of 2 ohms cannot be reached at "
            "any count: it levels off at 2.517 ohms");
  EXPECT_EQ(UnreachedText(kFourResults, 13.5904),
            "cannot be reached with 1 to 4: the least is "
            "13.59 ohms");
  EXPECT_EQ(UnreachedText(kFourResults, 1234.56),
            "cannot be reached with 1 to 4: the least is "
            "1235 ohms");
  EXPECT_EQ(UnreachedMessage(kFourResults, 0.25, 0.0031416),
            "a target of 0.25 ohms cannot be reached with 1 to 4: the least is 0.003142 ohms");
}

}  // namespace
