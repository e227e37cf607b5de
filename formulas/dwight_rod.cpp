/*
 * Solves the rod formula for resistance or resistivity; both take a DwightRodTerm computed
 * beforehand for the same rod.
 */
#include "formulas/dwight_rod.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

double DwightRodTerm(double length, double diameter) {
  // 2 m of 16 mm rod: ln(16000 / 16) - 1 = 5.908.
  return Subtract(Ln(Divide(Multiply(8000, length), diameter)), 1);
}

double DwightRodResistance(double resistivity, double length, double rodTerm) {
  return Multiply(Divide(Divide(Divide(resistivity, 2), kPi), length), rodTerm);
}

double DwightRodResistivity(double length, double resistance, double rodTerm) {
  return Divide(Multiply(Multiply(2 * kPi, length), resistance), rodTerm);
}
