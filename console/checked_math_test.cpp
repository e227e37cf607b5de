#include "console/checked_math.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "console/console.h"
#include "console/scripted_keys.h"

namespace {

// Runs one operation in-process and returns its exit status (-1 when it did not stop).
int StatusOf(std::function<void()> operation) {
  static std::function<void()> current;
  current = std::move(operation);
  return RunScripted("", [] { current(); }).status;
}

TEST(CheckedMath, FaultsWithTheirNumbers) {
  const double big = DBL_MAX;
  const struct {
    const char* name;
    std::function<void()> operation;
    int status;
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
      {"root of zero", [] { EXPECT_EQ(SquareRoot(0), 0); }, -1},
      {"exp underflows to zero", [] { EXPECT_EQ(Exp(-1000), 0); }, -1},
      {"ordinary values",
       [] {
         EXPECT_EQ(Divide(1, 4), 0.25);
         EXPECT_DOUBLE_EQ(Ln(std::exp(2.0)), 2);
         EXPECT_EQ(SquareRoot(2.25), 1.5);
       },
       -1},
  };
  for (const auto& c : cases) EXPECT_EQ(StatusOf(c.operation), c.status) << c.name;
}

TEST(CheckedMath, FaultMessageStandsAtCursorWithLocation) {
  const ProgramEnd end = RunScripted("", [] {
    GotoXY(5, 3);
    TextColor(kYellow);
    Divide(1, 0);
  });
  ASSERT_EQ(end.status, 200);
  const std::string row = TextAt(5, 3, 33);
  EXPECT_EQ(row.substr(0, 21), "Runtime error 200 at ");
  for (int i : {21, 22, 23, 24, 26, 27, 28, 29}) EXPECT_TRUE(std::isxdigit(row[i])) << row;
  EXPECT_EQ(row[25], ':');
  EXPECT_EQ(row[30], '.');
  EXPECT_EQ(CellAt(5, 3).colour, kYellow);
  EXPECT_EQ(CursorScreenRow(), 4);
  EXPECT_EQ(CursorScreenColumn(), 1);
}

TEST(CheckedMath, FirstFailingOperationDecides) {
  // ln(0) is evaluated before the division by zero it would feed.
  EXPECT_EQ(StatusOf([] { Divide(1, Ln(0)); }), 207);
  EXPECT_EQ(StatusOf([] { Ln(Divide(1, 0)); }), 200);
}

}  // namespace
