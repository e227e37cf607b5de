#include "formulas/layered_galerkin.h"

#include <array>
#include <cmath>

#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/pi.h"

namespace {

// The rule the ring average and the end-crowded rule are built on.
constexpr int kMostPoints = 12;

}  // namespace

double LineDoubleIntegral(double u, double r) {
  u = std::fabs(u);
  if (u >= 8 * r) {
    // u (ln(2u / r) - 1 - x / 4 + x^2 / 32 - x^3 / 96 + 5x^4 / 1024), x = r^2 / u^2 <= 1/64:
    // the next term is below 3e-12 u.
    const double x = (r / u) * (r / u);
    return u * (elementary::log(2 * u / r) - 1 -
                x * (0.25 - x * (1.0 / 32 - x * (1.0 / 96 - x * 5.0 / 1024))));
  }
  return u * elementary::asinh(u / r) - std::sqrt(u * u + r * r);
}

double RingDoubleIntegral(double u, double a) {
  // Beyond 6a the first neglected term, 0.69 t^5, is below 1e-8.
  u = std::fabs(u);
  if (u >= 6 * a) {
    const double t = (a / u) * (a / u);
    return u * (elementary::log(2 * u / a) - 1 -
                t * (0.5 - t * (3.0 / 16 - t * (5.0 / 24 - t * 175.0 / 512))));
  }
  if (u == 0) return -4 * a / kPi;
  // F(u, 2a sin(theta)) = u ln(1 / sin(theta)) + H(theta), H smooth; the mean of
  // ln(1 / sin(theta)) over [0, pi / 2] is ln 2.
  static const std::array<double, 2 * kMostPoints> sines = [] {
    const QuadratureRule rule = GaussLegendre(kMostPoints);
    std::array<double, 2 * kMostPoints> values{};
    for (int i = 0; i < 2 * kMostPoints; ++i)
      values[i] = elementary::sin((i / kMostPoints + rule.nodes[i % kMostPoints]) * kPi / 4);
    return values;
  }();
  const QuadratureRule rule = GaussLegendre(kMostPoints);
  const double v = u / (2 * a);
  double mean = 0;
  for (int i = 0; i < 2 * kMostPoints; ++i) {
    const double s = sines[i];
    const double root = std::sqrt(v * v + s * s);
    mean += rule.weights[i % kMostPoints] * (u * elementary::log(v + root) - 2 * a * root) / 2;
  }
  return u * elementary::log(2.0) + mean;
}

double LineIntegral(double a, double b, double c, double p) {
  return elementary::asinh((b - c) / p) - elementary::asinh((a - c) / p);
}

std::vector<double> GradedNodes(double top, double bottom, int count, bool closeAtTop) {
  std::vector<double> nodes(count + 1);
  for (int i = 0; i <= count; ++i) {
    const double t = static_cast<double>(i) / count, rest = 1 - t;
    const double g =
        closeAtTop ? t * t * t / (t * t * t + rest * rest * rest) : 1 - rest * rest * rest;
    nodes[i] = top + (bottom - top) * g;
  }
  nodes[count] = bottom;
  return nodes;
}

QuadratureRule EndCrowdedRule() {
  struct Crowded {
    std::array<double, kMostPoints> nodes{}, weights{};
  };
  static const Crowded crowded = [] {
    const QuadratureRule rule = GaussLegendre(kMostPoints);
    Crowded c;
    for (int i = 0; i < kMostPoints; ++i) {
      const double t = rule.nodes[i];
      c.nodes[i] = t - elementary::sin(2 * kPi * t) / (2 * kPi);
      c.weights[i] = rule.weights[i] * (1 - elementary::cos(2 * kPi * t));
    }
    return c;
  }();
  return {kMostPoints, crowded.nodes.data(), crowded.weights.data()};
}

namespace {

// The Cholesky factor L of the system's matrix, L L^T = B, in the lower triangle;
// NotConverged when the matrix is not positive definite.
std::vector<double> CholeskyFactor(const GalerkinSystem& system) {
  const int n = system.size;
  std::vector<double> factor(system.matrix);
  // Cholesky: factor = L L^T, L in the lower triangle.
  for (int j = 0; j < n; ++j) {
    double diagonal = factor[j * n + j];
    for (int k = 0; k < j; ++k) diagonal -= factor[j * n + k] * factor[j * n + k];
    if (!(diagonal > 0)) NotConverged();
    const double pivot = std::sqrt(diagonal);
    factor[j * n + j] = pivot;
    for (int i = j + 1; i < n; ++i) {
      double value = factor[i * n + j];
      for (int k = 0; k < j; ++k) value -= factor[i * n + k] * factor[j * n + k];
      factor[i * n + j] = value / pivot;
    }
  }
  return factor;
}

// y = L^-1 l.
std::vector<double> ForwardSolved(const std::vector<double>& factor, const GalerkinSystem& system) {
  const int n = system.size;
  std::vector<double> y(system.lengths);
  for (int i = 0; i < n; ++i) {
    double value = y[i];
    for (int k = 0; k < i; ++k) value -= factor[i * n + k] * y[k];
    y[i] = value / factor[i * n + i];
  }
  return y;
}

}  // namespace

std::vector<double> GalerkinDensities(const GalerkinSystem& system) {
  const int n = system.size;
  const std::vector<double> factor = CholeskyFactor(system);
  std::vector<double> x = ForwardSolved(factor, system);
  // L^T x = y.
  for (int i = n - 1; i >= 0; --i) {
    double value = x[i];
    for (int k = i + 1; k < n; ++k) value -= factor[k * n + i] * x[k];
    x[i] = value / factor[i * n + i];
  }
  return x;
}

double GalerkinResistance(const GalerkinSystem& system) {
  const std::vector<double> factor = CholeskyFactor(system);
  // l^T B^-1 l = |L^-1 l|^2.
  double current = 0;
  for (double y : ForwardSolved(factor, system)) current += y * y;
  const double resistance = 1 / current;
  if (!std::isfinite(resistance) || !(resistance > 0)) NotConverged();
  return resistance;
}

GalerkinSystem Coarsened(const GalerkinSystem& system) {
  GalerkinSystem coarse;
  coarse.size = system.size / 2;
  const int n = system.size, m = coarse.size;
  coarse.matrix.assign(static_cast<std::size_t>(m) * m, 0);
  coarse.lengths.assign(m, 0);
  for (int i = 0; i < n; ++i) {
    coarse.lengths[i / 2] += system.lengths[i];
    for (int j = 0; j < n; ++j) coarse.matrix[(i / 2) * m + j / 2] += system.matrix[i * n + j];
  }
  return coarse;
}
