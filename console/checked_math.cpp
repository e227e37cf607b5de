#include "console/checked_math.h"

#include <cmath>

#include "console/run_time_error.h"

namespace {

double InRange(double result) {
  if (!std::isfinite(result)) RunTimeError(kOutOfRange);
  return result;
}

}  // namespace

double Add(double a, double b) {
  return InRange(a + b);
}
double Subtract(double a, double b) {
  return InRange(a - b);
}
double Multiply(double a, double b) {
  return InRange(a * b);
}

double Divide(double a, double b) {
  if (b == 0) RunTimeError(kDivisionByZero);
  return InRange(a / b);
}

double SquareRoot(double a) {
  if (a < 0) RunTimeError(kInvalidOperation);
  return std::sqrt(a);
}

double Ln(double a) {
  if (a <= 0) RunTimeError(kInvalidOperation);
  return std::log(a);
}

double Exp(double a) {
  return InRange(std::exp(a));
}
