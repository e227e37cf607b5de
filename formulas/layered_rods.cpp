// The rods' system. Every rod of an arrangement is alike, so the unknowns are the segment
// currents of one rod (rod 0), and each other rod adds its part at its distance from rod 0
// into the same matrix: R is that of the whole arrangement when the currents are those of
// one rod times the number of rods, hence the system for rod 0 is
//
//   sum over rods k of B(r_k) I = V l,   r_0 = the radius, r_k = the distance to rod k,
//
// and R = V / (rods * sum I).
//
// A rod's segments are split at the boundary and crowd towards its end and either side of
// the boundary (GradedNodes): there the current density is not smooth, and equal segments
// would need eight times as many for the same accuracy. Every image of a vertical segment
// is a vertical segment, so the kernel integrated over a pair of segments is four values
// of LineDoubleIntegral (of RingDoubleIntegral on the rod's own axis) at differences of
// their ends; each image term is taken once per pair of nodes.
//
// Galerkin rather than collocation at the segments' middles: the matrix is symmetric, the
// error in R is of the order of the square of that in the current density, and joining
// segments in pairs gives a coarser answer that bounds the error (formulas/layered_galerkin.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "elementary/elementary.h"
#include "formulas/layered_systems.h"
#include "formulas/pi.h"

namespace {

// A run of segments of a rod within one layer: nodes[0] to nodes[count].
struct Portion {
  std::vector<double> nodes;
  SoilLayer layer;
  int first;  // the index of its first segment in the system
  int count() const { return static_cast<int>(nodes.size()) - 1; }
};

struct Term {
  double weight;
  double offset;
};

// The terms of one sign of the series between two layers: the singles, and the families
// at the plan's near orders with their powers folded into the weights.
std::vector<Term> NearTerms(const ImageSoil& soil, const ImageSeries& series, int sign,
                            const std::vector<ImageOrder>& orders) {
  std::vector<Term> terms;
  for (int i = 0; i < series.singleCount; ++i)
    if (series.single[i].sign == sign)
      terms.push_back({series.single[i].weight, series.single[i].offset});
  for (const ImageOrder& order : orders) {
    for (int i = 0; i < series.familyCount; ++i) {
      const ImageFamily& family = series.families[i];
      if (family.sign == sign && order.order >= family.first && order.power != 0)
        terms.push_back(
            {family.weight * order.power, family.direction * 2.0 * order.order * soil.depth});
    }
  }
  return terms;
}

// The far field of one sign as a polynomial in w = z - sign z', integrated twice:
// psi[j] is the coefficient of u^(j+2).
void FarField(const ImageSeries& series, int sign, const double sums[], double r,
              double psi[kFarFieldOrder + 1]) {
  double harmonics[kFarFieldOrder + 1][kFarFieldOrder + 1];
  SolidHarmonics(r * r, harmonics);
  for (int j = 0; j <= kFarFieldOrder; ++j) psi[j] = 0;
  for (int i = 0; i < series.familyCount; ++i) {
    const ImageFamily& family = series.families[i];
    if (family.sign != sign) continue;
    double direction = 1;  // direction^k
    for (int k = 0; k <= kFarFieldOrder; ++k) {
      for (int j = 0; j <= k; ++j) psi[j] += family.weight * direction * sums[k] * harmonics[k][j];
      direction *= family.direction;
    }
  }
  for (int j = 0; j <= kFarFieldOrder; ++j) psi[j] /= (j + 1.0) * (j + 2.0);
}

// The images as a block takes them: its near orders, and the far field's sums where it
// has one.
struct BlockImages {
  std::vector<ImageOrder> orders;
  bool far = false;
  double sums[kFarFieldOrder + 1] = {};
};

BlockImages ImagesOf(const ImageSoil& soil, const ImagePlan& plan) {
  BlockImages images;
  images.orders = NearOrders(soil, plan);
  images.far = plan.farField;
  if (plan.farField) FarFieldSums(soil, plan, images.sums);
  return images;
}

// What a block needs: the soil, its images, and the system it is added into.
struct BlockContext {
  const ImageSoil& soil;
  const BlockImages& images;
  GalerkinSystem* system;
};

// The kernel of one sign integrated over z and z' as a function of u = z - sign z': each
// near term at its offset, and the far field's polynomial.
struct PairKernel {
  std::vector<Term> terms;
  bool self;  // the rod's own field, averaged round it
  bool far;
  double r;
  double psi[kFarFieldOrder + 1] = {};

  double operator()(double u) const {
    double sum = 0;
    if (self)
      for (const Term& term : terms) sum += term.weight * RingDoubleIntegral(u - term.offset, r);
    else
      for (const Term& term : terms) sum += term.weight * LineDoubleIntegral(u - term.offset, r);
    if (far) {
      double polynomial = 0;
      for (int j = kFarFieldOrder; j >= 0; --j) polynomial = polynomial * u + psi[j];
      sum += polynomial * u * u;
    }
    return sum;
  }
};

// The kernel at u = x_p - sign y_q for every pair of nodes of the two portions, values[p *
// columns + q]; symmetric in p and q for sign -1 on one portion.
void KernelAtNodes(const PairKernel& kernel, const Portion& point, const Portion& source, int sign,
                   std::vector<double>& values) {
  const bool same = point.first == source.first;
  const int rows = point.count() + 1, columns = source.count() + 1;
  for (int p = 0; p < rows; ++p) {
    for (int q = 0; q < columns; ++q) {
      if (same && sign < 0 && q < p) {
        values[p * columns + q] = values[q * columns + p];
        continue;
      }
      values[p * columns + q] = kernel(point.nodes[p] - sign * source.nodes[q]);
    }
  }
}

// The block's entries from the kernel at the nodes: each the difference of its four
// corners, times `scale`; mirrored into the transposed block when the portions differ.
void AddCorners(const std::vector<double>& values, const Portion& point, const Portion& source,
                double scale, GalerkinSystem* system) {
  const bool same = point.first == source.first;
  const int n = system->size, columns = source.count() + 1;
  for (int i = 0; i < point.count(); ++i) {
    for (int j = 0; j < source.count(); ++j) {
      const double* upper = &values[i * columns + j];
      const double* lower = &values[(i + 1) * columns + j];
      const double entry = scale * (lower[0] - lower[1] - upper[0] + upper[1]);
      system->matrix[(point.first + i) * n + source.first + j] += entry;
      if (!same) system->matrix[(source.first + j) * n + point.first + i] += entry;
    }
  }
}

// One block of the matrix: the segments of `point` against those of `source` at
// horizontal distance r, both signs of the series, times `multiplicity`.
void AddBlock(const BlockContext& context, const Portion& point, const Portion& source, double r,
              bool self, double multiplicity) {
  const ImageSeries series = SeriesBetween(context.soil, point.layer, source.layer);
  const double scale = multiplicity / (4 * kPi);
  std::vector<double> values(static_cast<std::size_t>(point.count() + 1) * (source.count() + 1));
  for (int sign = 1; sign >= -1; sign -= 2) {
    PairKernel kernel{NearTerms(context.soil, series, sign, context.images.orders), self,
                      context.images.far, r};
    if (kernel.far) FarField(series, sign, context.images.sums, r, kernel.psi);
    if (kernel.terms.empty() && !kernel.far) continue;
    KernelAtNodes(kernel, point, source, sign, values);
    AddCorners(values, point, source, scale * sign, context.system);
  }
}

// The rod in portions, one for each layer it lies in, in about `segments` segments: a part
// in one layer shorter than 1e-5 radii is joined to the part in the other, as its segments
// would be too short for their integrals to keep any figures (the joined rod differs from
// the split one by less than 0.2 % there).
std::vector<Portion> RodPortions(const ImageSoil& soil, double length, double radius,
                                 int segments) {
  const int pairs = segments / 2;
  const double shortest = 1e-5 * radius;
  if (length - soil.depth < shortest)
    return {{GradedNodes(0, length, 2 * pairs, false), SoilLayer::kUpper, 0}};
  if (soil.depth < shortest)
    return {{GradedNodes(0, length, 2 * pairs, true), SoilLayer::kLower, 0}};
  // Each layer's part in proportion to its length, and never fewer than a third of the
  // segments (4 at least): a short part in the better-conducting layer can carry most of
  // the current.
  const double share = soil.depth / length;
  const int least = std::max(2, pairs / 3);
  const int upper = 2 * std::max(least, static_cast<int>(std::lround(pairs * share)));
  const int lower = 2 * std::max(least, static_cast<int>(std::lround(pairs * (1 - share))));
  return {{GradedNodes(0, soil.depth, upper, false), SoilLayer::kUpper, 0},
          {GradedNodes(soil.depth, length, lower, true), SoilLayer::kLower, upper}};
}

// An empty system for the portions' segments.
GalerkinSystem EmptySystem(const std::vector<Portion>& portions) {
  GalerkinSystem system;
  for (const Portion& portion : portions) {
    for (int i = 0; i < portion.count(); ++i)
      system.lengths.push_back(portion.nodes[i + 1] - portion.nodes[i]);
  }
  system.size = static_cast<int>(system.lengths.size());
  system.matrix.assign(system.lengths.size() * system.lengths.size(), 0);
  return system;
}

// The distances from rod 0 to each rod, and how many rods lie at each.
struct Distance {
  double r;
  double rods;
};

std::vector<Distance> RodDistances(double radius, double spacing, int rods) {
  std::vector<Distance> distances = {{radius, 1}};
  if (rods == 2) distances.push_back({spacing, 1});
  if (rods == 3) distances.push_back({spacing, 2});
  if (rods == 4) {
    distances.push_back({spacing, 2});
    distances.push_back({spacing * std::sqrt(2.0), 1});
  }
  return distances;
}

// How far apart the points of a block lie, as its own plan of images takes it: the
// largest sqrt(r^2 + (z + z')^2). A rod's own field at least kFarRadii radii: the far field
// takes the rod's surface as a line a radius from its axis where the near terms average
// round it, a difference of order (a / d)^2 in the images d away.
constexpr double kFarRadii = 300;

double BlockExtent(const Portion& point, const Portion& source, double r, double radius) {
  const double extent = elementary::hypot(r, point.nodes.back() + source.nodes.back());
  return r == radius ? std::fmax(extent, kFarRadii * radius) : extent;
}

// Every block of the system, for each distance and each pair of portions. Where the plan
// has a tail, each block takes a tail plan of its own extent: a thin crust's block with
// itself is small beside the rod, and its far images are then taken by the far field,
// whose polynomial in u keeps the small differences between short segments that the
// corners of the far images' large double integrals lose to rounding (with |K| = 0.99999
// under 1 mm, enough to leave the matrix not positive definite).
void AddBlocks(const ImageSoil& soil, const ImagePlan& plan, const std::vector<Portion>& portions,
               const std::vector<Distance>& distances, double radius,
               const LayeredAccuracy& accuracy, GalerkinSystem* system) {
  const BlockImages shared = plan.tail ? BlockImages{} : ImagesOf(soil, plan);
  for (const Distance& distance : distances) {
    for (std::size_t a = 0; a < portions.size(); ++a) {
      for (std::size_t b = a; b < portions.size(); ++b) {
        const double extent = BlockExtent(portions[a], portions[b], distance.r, radius);
        const BlockImages own =
            plan.tail ? ImagesOf(soil, TailPlan(soil, extent, accuracy.reach, accuracy.tolerance))
                      : BlockImages{};
        AddBlock({soil, plan.tail ? own : shared, system}, portions[a], portions[b], distance.r,
                 distance.r == radius, distance.rods);
      }
    }
  }
}

}  // namespace

GalerkinSystem RodsSystem(const ImageSoil& soil, double length, double radius, double spacing,
                          int rods, int segments, const LayeredAccuracy& accuracy) {
  const std::vector<Portion> portions = RodPortions(soil, length, radius, segments);
  GalerkinSystem system = EmptySystem(portions);
  const std::vector<Distance> distances = RodDistances(radius, spacing, rods);
  double widest = 0;
  for (const Distance& distance : distances) widest = std::fmax(widest, distance.r);
  const ImagePlan plan =
      PlanImages(soil, elementary::hypot(widest, 2 * length), accuracy.reach, accuracy.tolerance);
  AddBlocks(soil, plan, portions, distances, radius, accuracy, &system);
  // The arrangement's current is `rods` times rod 0's.
  for (double& entry : system.matrix) entry /= rods;
  return system;
}
