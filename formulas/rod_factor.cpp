#include "formulas/rod_factor.h"

#include "formulas/checked_math.h"

double RodLengthOverRadius(double length, double diameter) {
  return Divide(Multiply(2000, length), diameter);
}

double RodLogarithm(double lengthOverRadius) {
  const double x = lengthOverRadius;
  return Ln(Add(SquareRoot(Add(Multiply(x, x), 1)), x));
}
