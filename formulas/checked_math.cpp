#include "formulas/checked_math.h"

#include <cmath>

namespace {

[[noreturn]] void Fault(int fault, const char* file, int line) {
  throw ArithmeticFault{fault, CodeSite{file, line}};
}

}  // namespace

double Add(double a, double b, const char* file, int line) {
  if (!std::isfinite(a + b)) Fault(kOutOfRange, file, line);
  return a + b;
}

double Subtract(double a, double b, const char* file, int line) {
  if (!std::isfinite(a - b)) Fault(kOutOfRange, file, line);
  return a - b;
}

double Multiply(double a, double b, const char* file, int line) {
  if (!std::isfinite(a * b)) Fault(kOutOfRange, file, line);
  return a * b;
}

double Divide(double a, double b, const char* file, int line) {
  if (b == 0) Fault(kDivisionByZero, file, line);
  if (!std::isfinite(a / b)) Fault(kOutOfRange, file, line);
  return a / b;
}

double SquareRoot(double a, const char* file, int line) {
  if (a < 0) Fault(kInvalidOperation, file, line);
  return std::sqrt(a);
}

double Ln(double a, const char* file, int line) {
  if (a <= 0) Fault(kInvalidOperation, file, line);
  return std::log(a);
}

double Exp(double a, const char* file, int line) {
  const double result = std::exp(a);
  if (!std::isfinite(result)) Fault(kOutOfRange, file, line);
  return result;
}

void NotConverged(const char* file, int line) {
  Fault(kNotConverged, file, line);
}

const char* ArithmeticFaultText(int fault) {
  switch (fault) {
    case kDivisionByZero:
      return "division by zero";
    case kOutOfRange:
      return "result beyond the floating-point range";
    case kInvalidOperation:
      return "square root of a negative number, or logarithm of zero or a negative number";
    case kNotConverged:
      return "no convergence to the accuracy asked";
    default:
      return "arithmetic fault";
  }
}
