#include "formulas/one_rod.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

double OneRodResistivity(double length, double rodResistance, double rodLogarithm) {
  return Divide(Multiply(Multiply(2 * kPi, length), rodResistance), rodLogarithm);
}
