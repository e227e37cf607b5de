#include "formulas/checked_math.h"

#include <cmath>

// Each operation names its caller as the fault site, so none may be inlined.

[[gnu::noinline]] double Add(double a, double b) {
  if (!std::isfinite(a + b)) throw ArithmeticFault{kOutOfRange, __builtin_return_address(0)};
  return a + b;
}

[[gnu::noinline]] double Subtract(double a, double b) {
  if (!std::isfinite(a - b)) throw ArithmeticFault{kOutOfRange, __builtin_return_address(0)};
  return a - b;
}

[[gnu::noinline]] double Multiply(double a, double b) {
  if (!std::isfinite(a * b)) throw ArithmeticFault{kOutOfRange, __builtin_return_address(0)};
  return a * b;
}

[[gnu::noinline]] double Divide(double a, double b) {
  if (b == 0) throw ArithmeticFault{kDivisionByZero, __builtin_return_address(0)};
  if (!std::isfinite(a / b)) throw ArithmeticFault{kOutOfRange, __builtin_return_address(0)};
  return a / b;
}

[[gnu::noinline]] double SquareRoot(double a) {
  if (a < 0) throw ArithmeticFault{kInvalidOperation, __builtin_return_address(0)};
  return std::sqrt(a);
}

[[gnu::noinline]] double Ln(double a) {
  if (a <= 0) throw ArithmeticFault{kInvalidOperation, __builtin_return_address(0)};
  return std::log(a);
}

[[gnu::noinline]] double Exp(double a) {
  const double result = std::exp(a);
  if (!std::isfinite(result)) throw ArithmeticFault{kOutOfRange, __builtin_return_address(0)};
  return result;
}

const char* ArithmeticFaultText(int fault) {
  switch (fault) {
    case kDivisionByZero:
      return "division by zero";
    case kOutOfRange:
      return "result beyond the floating-point range";
    case kInvalidOperation:
      return "square root of a negative number, or logarithm of zero or a negative number";
    default:
      return "arithmetic fault";
  }
}
