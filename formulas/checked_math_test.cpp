/*
 * Runs the checked operations through FaultOf and compares the number it returns, 0 being expected
 * where no fault is due. The table covers both faults and underflows that must pass; the other
 * tests cover which of two nested faults is raised and the source line it carries.
 */
#include "formulas/checked_math.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "formulas/fault_testing.h"

namespace {

TEST(CheckedMath, FaultsWithTheirNumbers) {
  // The largest finite double: doubling it overflows to infinity, which the isfinite tests turn
  // into 205.
  const double big = DBL_MAX;
  // Minus zero compares equal to zero, so it takes the same branch in Divide. e^x leaves the range
  // of a double just above x = 709.78, hence 710.
  const struct {
    const char* name;
    std::function<void()> operation;
    int fault;
  } cases[] = {
      {"divide by zero", [] { Divide(1, 0); }, 200},
      {"zero by zero", [] { Divide(0, 0); }, 200},
      {"divide by minus zero", [] { Divide(1, -0.0); }, 200},
      {"quotient too large", [=] { Divide(big, 0.5); }, 205},
      {"product too large", [=] { Multiply(big, 2); }, 205},
      {"sum too large", [=] { Add(big, big); }, 205},
      {"difference too large", [=] { Subtract(-big, big); }, 205},
      {"root of negative", [] { SquareRoot(-1e-300); }, 207},
      {"log of zero", [] { Ln(0); }, 207},
      {"log of negative", [] { Ln(-2); }, 207},
      {"exp too large", [] { Exp(710); }, 205},
      {"root of zero", [] { EXPECT_EQ(SquareRoot(0), 0); }, 0},
      {"exp underflows to zero", [] { EXPECT_EQ(Exp(-1000), 0); }, 0},
      // An underflow is zero, as the screens' real type gives it, not a fault.
      {"product underflows to zero", [] { EXPECT_EQ(Multiply(1e-200, 1e-200), 0); }, 0},
      {"product of minus zero", [] { EXPECT_EQ(Multiply(-0.0, 1e-300), 0); }, 0},
      {"product below normal numbers", [] { EXPECT_EQ(Multiply(1e-160, 1e-160), 1e-320); }, 0},
      {"quotient underflows to zero", [] { EXPECT_EQ(Divide(1e-300, 1e300), 0); }, 0},
      {"zero divided", [] { EXPECT_EQ(Divide(0, 1e-300), 0); }, 0},
      {"ordinary values",
       [] {
         EXPECT_EQ(Divide(1, 4), 0.25);
         EXPECT_DOUBLE_EQ(Ln(std::exp(2.0)), 2);
         EXPECT_EQ(SquareRoot(2.25), 1.5);
       },
       0},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.operation), c.fault) << c.name;
}

TEST(CheckedMath, FirstFailingOperationDecides) {
  // ln(0) is evaluated before the division by zero it would feed.
  EXPECT_EQ(FaultOf([] { Divide(1, Ln(0)); }), 207);
  // The inner call is an argument, so it throws before the outer operation can test anything.
  EXPECT_EQ(FaultOf([] { Ln(Divide(1, 0)); }), 200);
}

TEST(CheckedMath, FaultNamesItsCallSiteInTheSource) {
  CodeSite first{};
  CodeSite second{};
  // Counts source lines: Divide must stay two lines below this one and Multiply five below Divide,
  // so a line inserted between them fails the test.
  const int firstLine = __LINE__ + 2;
  try {
    Divide(1, 0);
  } catch (const ArithmeticFault& fault) {
    first = fault.site;
  }
  try {
    Multiply(1e300, 1e300);
  } catch (const ArithmeticFault& fault) {
    second = fault.site;
  }
  ASSERT_NE(first.file, nullptr);
  EXPECT_THAT(first.file, testing::EndsWith("checked_math_test.cpp"));
  EXPECT_EQ(first.line, firstLine);
  EXPECT_EQ(second.line, firstLine + 5);
}

}  // namespace
