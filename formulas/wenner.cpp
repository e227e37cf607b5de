#include "formulas/wenner.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

namespace {

// sqrt(a^2 + (k b)^2)
double Hypotenuse(double a, double kb) {
  return SquareRoot(Add(Multiply(a, a), Multiply(kb, kb)));
}

}  // namespace

double WennerResistivity(double spacing, double resistance) {
  return Multiply(Multiply(2 * kPi, spacing), resistance);
}

double WennerResistivityWithDepth(double spacing, double resistance, double pinDepth) {
  const double numerator = Multiply(Multiply(4 * kPi, spacing), resistance);
  const double far = Divide(Multiply(2, spacing), Hypotenuse(spacing, Multiply(2, pinDepth)));
  const double near = Divide(spacing, Hypotenuse(spacing, pinDepth));
  return Divide(numerator, Subtract(Add(1, far), near));
}

double WennerReadingResistivity(double spacing, double resistance, double pinDepth) {
  if (pinDepth == 0) return WennerResistivity(spacing, resistance);
  return WennerResistivityWithDepth(spacing, resistance, pinDepth);
}
