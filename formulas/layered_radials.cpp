// The radial wires' system. All the wires are alike, so the unknowns are the segment
// currents of wire 0, and wire k, at angle 2 pi k / n from it, adds its part into the same
// matrix; wire n - k adds the transpose of wire k's.
//
// Every image of a horizontal wire is a horizontal wire a fixed height D above or below
// it, so each term of the series is the kernel 1 / sqrt(rho^2 + D^2), rho the horizontal
// distance, with the terms' D from z - (sign z' + offset) at z = z' = the wires' depth.
// The terms are taken three ways:
//   near (D below twice the longest segment): along wire 0 in closed form corner by corner
//     (LineDoubleIntegral, or RingDoubleIntegral for the wire's own field, D = 0), and
//     from another wire, for segments closer than twice the longer's length, in closed
//     form along its segment (LineIntegral) and by the end-crowded rule along wire 0's,
//     for the logarithmic peaks where the wires meet and where neighbouring wires run
//     close together; for segments further apart, summed into one function of rho
//     tabulated in ln rho, and integrated by Gauss-Legendre along both;
//   smooth (D larger), and the far field: summed into one function of rho, tabulated, and
//     integrated by Gauss-Legendre along both segments.
// Galerkin throughout, as for the rods (formulas/layered_galerkin.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "elementary/elementary.h"
#include "formulas/layered_systems.h"
#include "formulas/pi.h"

namespace {

constexpr int kSmoothPoints = 4;   // Gauss-Legendre points per segment, smooth terms
constexpr int kTableSteps = 16;    // table steps per smooth distance
constexpr double kNearExtent = 2;  // near terms: D below this many longest segments

struct Term {
  double weight;
  double height;  // D, with the wire's radius: sqrt(D^2 + a^2)
  bool own;       // the wire's own field (D = 0)
};

// sum of weight / sqrt(rho^2 + D^2) over the smooth terms, and the far field (a
// polynomial in rho^2), tabulated at equal steps of rho and interpolated by the cubic
// through the four nearest steps; even in rho.
class SmoothKernel {
 public:
  SmoothKernel(const std::vector<Term>& terms, double step, double widest, const double* far)
      : step_(step) {
    const int count = static_cast<int>(widest / step) + 4;
    table_.resize(count);
    for (int g = 0; g < count; ++g) {
      const double rho2 = (g * step) * (g * step);
      double sum = 0;
      for (const Term& term : terms)
        sum += term.weight / std::sqrt(rho2 + term.height * term.height);
      if (far != nullptr) {
        double polynomial = 0;
        for (int j = kFarFieldOrder / 2; j >= 0; --j) polynomial = polynomial * rho2 + far[j];
        sum += polynomial;
      }
      table_[g] = sum;
    }
  }
  double operator()(double rho) const {
    const double g = rho / step_;
    const int i = std::min(static_cast<int>(g), static_cast<int>(table_.size()) - 3);
    return Cubic(table_[std::abs(i - 1)], table_[i], table_[i + 1], table_[i + 2], g - i);
  }

 private:
  double step_;
  std::vector<double> table_;
};

// The near terms alone, for pairs of segments well apart: tabulated at equal steps of
// ln rho from `least` up, where each term is smooth on the scale of rho itself.
class FarPairKernel {
 public:
  FarPairKernel(const std::vector<Term>& terms, double least, double widest) : least_(least) {
    const int count = static_cast<int>(elementary::log(widest / least) / kLogStep) + 4;
    table_.resize(count);
    for (int g = 0; g < count; ++g) {
      const double rho = least * elementary::exp((g - 1) * kLogStep);
      double sum = 0;
      for (const Term& term : terms)
        sum += term.weight / std::sqrt(rho * rho + term.height * term.height);
      table_[g] = sum;
    }
  }
  double operator()(double rho) const {
    const double g = elementary::log(rho / least_) / kLogStep + 1;
    const int i = std::clamp(static_cast<int>(g), 1, static_cast<int>(table_.size()) - 3);
    return Cubic(table_[i - 1], table_[i], table_[i + 1], table_[i + 2], g - i);
  }

 private:
  static constexpr double kLogStep = 0.04;
  double least_;
  std::vector<double> table_;
};

// The least distance between segment [a, b] along direction 0 and [c, d] along the
// direction at angle theta, both on rays from the centre: at an end of one of them.
double LeastDistance(double a, double b, double c, double d, double cosine, double sine) {
  const auto toSegment = [](double px, double py, double ux, double uy, double from, double to) {
    const double along = std::clamp(px * ux + py * uy, from, to);
    return elementary::hypot(px - along * ux, py - along * uy);
  };
  return std::min({toSegment(a, 0, cosine, sine, c, d), toSegment(b, 0, cosine, sine, c, d),
                   toSegment(c * cosine, c * sine, 1, 0, a, b),
                   toSegment(d * cosine, d * sine, 1, 0, a, b)});
}

// Wire 0's nodes and the empty system of its segments.
struct Wire {
  std::vector<double> nodes;
  double longest = 0;
  GalerkinSystem system;
};

Wire EmptyWire(double length, int segments) {
  Wire wire;
  wire.nodes = GradedNodes(0, length, segments, true);
  wire.system.size = segments;
  for (int i = 0; i < segments; ++i) {
    wire.system.lengths.push_back(wire.nodes[i + 1] - wire.nodes[i]);
    wire.longest = std::max(wire.longest, wire.nodes[i + 1] - wire.nodes[i]);
  }
  wire.system.matrix.assign(static_cast<std::size_t>(segments) * segments, 0);
  return wire;
}

// The terms of the series between the wires' layer and itself at the near orders, as
// heights above or below the wires: near those under `nearest`, smooth the rest.
struct WireTerms {
  std::vector<Term> near, smooth;
};

WireTerms TermsAtDepth(const ImageSoil& soil, const ImageSeries& series,
                       const std::vector<ImageOrder>& orders, double depth, double radius,
                       double nearest) {
  WireTerms terms;
  const auto add = [&](double weight, int sign, double offset) {
    const double d = depth - (sign * depth + offset);
    const Term term{weight, std::sqrt(d * d + radius * radius), d == 0};
    (term.height < nearest ? terms.near : terms.smooth).push_back(term);
  };
  for (int i = 0; i < series.singleCount; ++i)
    add(series.single[i].weight, series.single[i].sign, series.single[i].offset);
  for (const ImageOrder& order : orders) {
    for (int i = 0; i < series.familyCount; ++i) {
      const ImageFamily& family = series.families[i];
      if (order.order >= family.first && order.power != 0)
        add(family.weight * order.power, family.sign,
            family.direction * 2.0 * order.order * soil.depth);
    }
  }
  return terms;
}

// The far field: each family's sum_k direction^k S_k Y_k(w, rho) at its w = z - sign z',
// gathered as a polynomial in rho^2 (Y_k is even in rho), far[j] the coefficient of rho^2j.
void FarPolynomial(const ImageSeries& series, const double sums[], double depth,
                   double far[kFarFieldOrder / 2 + 1]) {
  for (int i = 0; i < series.familyCount; ++i) {
    const ImageFamily& family = series.families[i];
    const double w = depth - family.sign * depth;
    // Y_k(w, rho) as a polynomial in rho^2 for fixed w, by the recurrence with w fixed.
    double y[kFarFieldOrder + 1][kFarFieldOrder / 2 + 1] = {};
    y[0][0] = 1;
    y[1][0] = w;
    for (int k = 1; k < kFarFieldOrder; ++k) {
      for (int j = 0; j <= kFarFieldOrder / 2; ++j) {
        double value = (2 * k + 1) * w * y[k][j] - k * w * w * y[k - 1][j];
        if (j >= 1) value -= k * y[k - 1][j - 1];
        y[k + 1][j] = value / (k + 1);
      }
    }
    double direction = 1;
    for (int k = 0; k <= kFarFieldOrder; ++k) {
      for (int j = 0; j <= kFarFieldOrder / 2; ++j)
        far[j] += family.weight * direction * sums[k] * y[k][j];
      direction *= family.direction;
    }
  }
}

// Wire 0's own field: the near terms corner by corner.
void AddOwnField(const std::vector<Term>& near, double radius, Wire& wire) {
  const int m = wire.system.size;
  const std::vector<double>& nodes = wire.nodes;
  std::vector<double> values(static_cast<std::size_t>(m + 1) * (m + 1));
  for (int p = 0; p <= m; ++p) {
    for (int q = p; q <= m; ++q) {
      const double u = nodes[q] - nodes[p];
      double sum = 0;
      for (const Term& term : near)
        sum += term.weight *
               (term.own ? RingDoubleIntegral(u, radius) : LineDoubleIntegral(u, term.height));
      values[p * (m + 1) + q] = values[q * (m + 1) + p] = sum;
    }
  }
  std::vector<double>& matrix = wire.system.matrix;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      matrix[i * m + j] += values[(i + 1) * (m + 1) + j] - values[(i + 1) * (m + 1) + j + 1] -
                           values[i * (m + 1) + j] + values[i * (m + 1) + j + 1];
}

// What the blocks from the other wires share: the near terms, and the kernels of the
// smooth terms and of the near terms for segments well apart.
struct WireKernels {
  const std::vector<Term>& near;
  const SmoothKernel& smooth;
  const FarPairKernel& farPair;
};

// The pairs of segments of wire 0 and of the wire at angle theta (cosine, sine) that lie
// at least twice the longer's length apart; none on wire 0 itself.
std::vector<char> ApartPairs(const Wire& wire, bool other, double c, double s) {
  const int m = wire.system.size;
  const std::vector<double>& nodes = wire.nodes;
  const std::vector<double>& lengths = wire.system.lengths;
  std::vector<char> apart(static_cast<std::size_t>(m) * m);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      apart[i * m + j] = other && LeastDistance(nodes[i], nodes[i + 1], nodes[j], nodes[j + 1], c,
                                                s) >= 2 * std::max(lengths[i], lengths[j]);
  return apart;
}

// Row i of the block of wire k at angle theta (cosine c, sine s), block[i * m + j]: the
// smooth terms by Gauss-Legendre along both segments; the near terms likewise for
// segments at least twice the longer's length apart, else in closed form along wire k's
// segment and by the end-crowded rule along wire 0's.
void AddBlockRow(const WireKernels& kernels, const Wire& wire, const std::vector<char>& apart,
                 bool other, double c, double s, int i, std::vector<double>& block) {
  const int m = wire.system.size;
  const std::vector<double>& nodes = wire.nodes;
  const QuadratureRule gauss = GaussLegendre(kSmoothPoints);
  const QuadratureRule outer = other ? EndCrowdedRule() : gauss;
  const double a = nodes[i], span = nodes[i + 1] - nodes[i];
  for (int alpha = 0; alpha < outer.count; ++alpha) {
    const double r = a + span * outer.nodes[alpha], wr = span * outer.weights[alpha];
    if (other) {
      for (const Term& term : kernels.near) {
        const double p = std::sqrt(r * r * s * s + term.height * term.height);
        for (int j = 0; j < m; ++j)
          if (!apart[i * m + j])
            block[i * m + j] += wr * term.weight * LineIntegral(nodes[j], nodes[j + 1], r * c, p);
      }
    }
    for (int j = 0; j < m; ++j) {
      const double b = nodes[j], bspan = nodes[j + 1] - nodes[j];
      const bool both = apart[i * m + j];
      double sum = 0;
      for (int beta = 0; beta < gauss.count; ++beta) {
        const double r2 = b + bspan * gauss.nodes[beta];
        const double rho = std::sqrt(std::fmax(0.0, r * r + r2 * r2 - 2 * r * r2 * c));
        sum += gauss.weights[beta] *
               (both ? kernels.smooth(rho) + kernels.farPair(rho) : kernels.smooth(rho));
      }
      block[i * m + j] += wr * bspan * sum;
    }
  }
}

// Wire k, at angle 2 pi k / count, and wire count - k added into the matrix; wire 0 itself
// and the wire opposite (k = count / 2) once each.
void AddWire(const WireKernels& kernels, int k, int count, Wire& wire) {
  const int m = wire.system.size;
  const double theta = 2 * kPi * k / count, c = elementary::cos(theta), s = elementary::sin(theta);
  const std::vector<char> apart = ApartPairs(wire, k > 0, c, s);
  std::vector<double> block(static_cast<std::size_t>(m) * m, 0);
  for (int i = 0; i < m; ++i) AddBlockRow(kernels, wire, apart, k > 0, c, s, i, block);
  const bool single = k == 0 || 2 * k == count;
  std::vector<double>& matrix = wire.system.matrix;
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < m; ++j)
      matrix[i * m + j] +=
          single ? (block[i * m + j] + block[j * m + i]) / 2 : block[i * m + j] + block[j * m + i];
}

}  // namespace

GalerkinSystem RadialsSystem(const ImageSoil& soil, double length, double radius, double depth,
                             int count, int segments, const LayeredAccuracy& accuracy) {
  Wire wire = EmptyWire(length, segments);
  const SoilLayer layer = LayerAt(soil, depth);
  const ImageSeries series = SeriesBetween(soil, layer, layer);
  const ImagePlan plan = PlanImages(soil, elementary::hypot(2 * length, 2 * depth), accuracy.reach,
                                    accuracy.tolerance);
  const double nearest = kNearExtent * wire.longest;
  const WireTerms terms =
      TermsAtDepth(soil, series, NearOrders(soil, plan), depth, radius, nearest);
  double far[kFarFieldOrder / 2 + 1] = {};
  if (plan.farField) {
    double sums[kFarFieldOrder + 1];
    FarFieldSums(soil, plan, sums);
    FarPolynomial(series, sums, depth, far);
  }
  const SmoothKernel smooth(terms.smooth, nearest / kTableSteps, 2 * length,
                            plan.farField ? far : nullptr);
  AddOwnField(terms.near, radius, wire);
  double shortest = length;
  for (double segment : wire.system.lengths) shortest = std::min(shortest, segment);
  const FarPairKernel farPair(terms.near, shortest, 2 * length);
  const WireKernels kernels{terms.near, smooth, farPair};
  for (int k = 0; 2 * k <= count; ++k) AddWire(kernels, k, count, wire);
  const double scale = 1 / (4 * kPi * count);
  for (double& entry : wire.system.matrix) entry *= scale;
  return wire.system;
}
