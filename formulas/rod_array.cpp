#include "formulas/rod_array.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

double RodArrayAlpha(double resistivity, double oneRod, double spacing) {
  return Divide(Divide(Divide(Divide(resistivity, 2), kPi), oneRod), spacing);
}

double RodArrayResistance(double oneRod, double rods, double lambda, double alpha) {
  return Multiply(Divide(oneRod, rods), Add(1, Multiply(lambda, alpha)));
}
