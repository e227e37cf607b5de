#include "formulas/radial_system.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

namespace {

constexpr double kCopperOhmsPerMetre = 0.022;  // one metre of copper wire 1 mm thick
constexpr double kAttenuationLimit = 30;

}  // namespace

double RadialSeriesResistance(double length, double diameter, double n) {
  return Divide(Divide(Divide(Multiply(kCopperOhmsPerMetre, length), diameter), diameter), n);
}

double RadialLeakageResistance(double resistivity, double length, double diameter, double depth,
                               double n) {
  const double h = Divide(Multiply(n, kPi), 4);
  const double g = SquareRoot(Multiply(diameter, depth));
  const double f = Subtract(Add(Ln(Divide(Multiply(2000, length), g)), h), 1.8);
  return Multiply(Divide(Divide(Divide(resistivity, n), kPi), length), f);
}

double RadialAttenuation(double series, double leakage) {
  const double gamma = SquareRoot(Divide(series, leakage));
  return gamma > kAttenuationLimit ? kAttenuationLimit : gamma;
}

double HyperbolicCotangent(double gamma) {
  const double rising = Exp(gamma);
  const double falling = Exp(-gamma);
  const double denominator = Subtract(rising, falling);
  const double numerator = Add(rising, falling);
  return Divide(numerator, denominator);
}

double RadialResistance(double resistivity, double length, double diameter, double depth,
                        double n) {
  const double series = RadialSeriesResistance(length, diameter, n);
  const double leakage = RadialLeakageResistance(resistivity, length, diameter, depth, n);
  const double coth = HyperbolicCotangent(RadialAttenuation(series, leakage));
  return Multiply(SquareRoot(Multiply(leakage, series)), coth);
}

double SurfaceDiskResistance(double resistivity, double length) {
  return Divide(Divide(resistivity, 4), length);
}
