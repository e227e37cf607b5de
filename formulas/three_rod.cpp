#include "formulas/three_rod.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"
#include "formulas/rod_factor.h"

double RodOwnResistance(double firstPair, double secondPair, double oppositePair, double leads) {
  return Divide(Subtract(Subtract(Add(firstPair, secondPair), oppositePair), leads), 2);
}

double ThreeRodFactor(double lengthOverRadius, double length) {
  return Divide(Divide(Divide(RodLogarithm(lengthOverRadius), 2), kPi), length);
}

double SiteResistivity(double rodA, double rodB, double rodC, double rodFactor) {
  return Divide(Divide(Add(Add(rodA, rodB), rodC), 3), rodFactor);
}
