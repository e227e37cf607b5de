#include "formulas/layered_electrodes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "formulas/checked_math.h"
#include "formulas/layered_systems.h"

namespace {

// The soil checked: rho1 + rho2 = 0 faults in K (200), a resistivity or depth of zero or
// below in Ln (207). Equal resistivities are one soil, whatever the depth given: its
// boundary is put out of reach, so that no conductor is split at it and the figure is
// that of uniform soil to the last bit.
ImageSoil CheckedSoil(const TwoLayerSoil& soil) {
  const double k = ReflectionFactor(soil);
  Ln(soil.upper);
  Ln(soil.lower);
  Ln(soil.depth);
  const double depth = k == 0 ? std::numeric_limits<double>::infinity() : soil.depth;
  return {soil.upper, soil.lower, k, depth};
}

// The conductor's length and diameter as the rod formulas check them: Ln of a length of
// zero or below (207), and of the slenderness, L / D, for a zero (200) or negative (207)
// diameter; between them the square of the length, as the segments' integrals go, where
// it underflows (205: a length that vanishes gives no figure). Returns the radius in
// metres.
double CheckedRadius(double length, double diameter) {
  Ln(length);
  Multiply(length, length);
  Ln(Divide(length, diameter));
  return diameter / 2000;
}

// The segments doubled until halving them moves R by no more than the agreement.
template <typename System>
double Converged(const LayeredAccuracy& accuracy, System system) {
  int segments = 2 * std::max(1, accuracy.segments / 2);
  for (int doubling = 0; doubling <= accuracy.mostDoublings; ++doubling, segments *= 2) {
    const GalerkinSystem fine = system(segments);
    const double resistance = GalerkinResistance(fine);
    const double coarse = GalerkinResistance(Coarsened(fine));
    if (std::fabs(coarse - resistance) <= accuracy.agreement * resistance) return resistance;
  }
  NotConverged();
}

}  // namespace

double LayeredRodsResistance(const TwoLayerSoil& soil, double length, double diameter,
                             double spacing, int rods, const LayeredAccuracy& accuracy) {
  const double radius = CheckedRadius(length, diameter);
  if (rods < 1 || rods > 4) InvalidOperation();
  if (rods > 1) Ln(Divide(length, spacing));
  const ImageSoil images = CheckedSoil(soil);
  return Converged(accuracy, [&](int segments) {
    return RodsSystem(images, length, radius, spacing, rods, segments, accuracy);
  });
}

double LayeredRadialsResistance(const TwoLayerSoil& soil, double length, double diameter,
                                double depth, int count, const LayeredAccuracy& accuracy) {
  const double radius = CheckedRadius(length, diameter);
  Ln(Divide(1.0, count));
  SquareRoot(depth);
  // A wire no deeper than its radius stands out of the ground.
  if (!(depth > diameter / 2)) InvalidOperation();
  const ImageSoil images = CheckedSoil(soil);
  return Converged(accuracy, [&](int segments) {
    return RadialsSystem(images, length, radius, depth / 1000, count, segments, accuracy);
  });
}
