#include "formulas/gauss_legendre.h"

#include <array>
#include <cmath>

#include "elementary/elementary.h"
#include "formulas/pi.h"

namespace {

using Table = std::array<std::array<double, kMostGaussPoints>, kMostGaussPoints + 1>;

// rules[q][i]: node i of the q-point rule, on [0, 1] and on [-1, 1].
struct Rules {
  Table unitNodes{}, unitWeights{}, symmetricNodes{}, symmetricWeights{};
};

// The roots of the Legendre polynomial P_q by Newton's method from Chebyshev's guesses. The
// weights on [0, 1] are half those on [-1, 1], exactly.
void AddRule(int q, Rules& rules) {
  for (int i = 0; i < q; ++i) {
    double x = elementary::cos(kPi * (i + 0.75) / (q + 0.5));
    double derivative = 1;
    for (int step = 0; step < 100; ++step) {
      double p0 = 1, p1 = x;
      for (int k = 2; k <= q; ++k) {
        const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = q * (x * p1 - p0) / (x * x - 1);
      const double dx = p1 / derivative;
      x -= dx;
      if (std::fabs(dx) < 1e-16) break;
    }
    const double inverse = (1 - x * x) * derivative * derivative;
    rules.symmetricNodes[q][i] = x;
    rules.symmetricWeights[q][i] = 2 / inverse;
    rules.unitNodes[q][i] = (1 - x) / 2;
    rules.unitWeights[q][i] = 1 / inverse;
  }
}

const Rules& AllRules() {
  static const Rules rules = [] {
    Rules made;
    for (int q = 1; q <= kMostGaussPoints; ++q) AddRule(q, made);
    return made;
  }();
  return rules;
}

}  // namespace

QuadratureRule GaussLegendre(int points) {
  const Rules& rules = AllRules();
  return {points, rules.unitNodes[points].data(), rules.unitWeights[points].data()};
}

QuadratureRule GaussLegendreOnSymmetric(int points) {
  const Rules& rules = AllRules();
  return {points, rules.symmetricNodes[points].data(), rules.symmetricWeights[points].data()};
}
