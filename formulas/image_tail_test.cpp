// The image series past its first orders, summed as an integral over pairs of them: against
// the same series summed term by term, and against sums worked in mpmath.
#include "formulas/image_tail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "formulas/pi.h"
#include "formulas/two_layer_green.h"

namespace {

// sum_{n>=first} K^n f(n), term by term until |K|^n is below 1e-19.
double TermByTerm(double k, int first, const std::function<double(double)>& f) {
  double sum = 0, power = std::pow(k, first);
  for (int n = first; std::fabs(power) > 1e-19; ++n, power *= k) sum += power * f(n);
  return sum;
}

TEST(ImageTail, PairsSumTheOrdersTheyStandFor) {
  // The kernels the conductors meet: a rod's own field along its axis (radius 8 mm) and a
  // point 3 m from it, a wire's image 50 and 200 m away along it, a far-field sum; the
  // error against the whole series from n = 0, the tail being most of it.
  const struct {
    const char* name;
    std::function<double(double)> f;
    int first;  // of the whole series
  } kernels[] = {
      {"rod, own axis", [](double n) { return 1 / std::hypot(0.008, 0.02 * n); }, 0},
      {"rod, 1 mm layer", [](double n) { return 1 / std::hypot(0.008, 0.002 * n); }, 0},
      {"rod, 3 m along", [](double n) { return 1 / std::hypot(0.008, 3 + 0.02 * n); }, 0},
      {"wire, 50 m along", [](double n) { return 1 / std::hypot(50.0, 0.2 + 0.1 * n); }, 0},
      {"wire, 200 m along", [](double n) { return 1 / std::hypot(200.0, 0.2 + 0.02 * n); }, 0},
      {"far field S_2", [](double n) { return std::pow(0.02 * n, -3.0); }, 1},
  };
  for (double k : {-0.999, -0.99, -0.95, 0.9, 0.99, 0.999}) {
    for (const auto& kernel : kernels) {
      const auto& f = kernel.f;
      std::vector<ImageOrder> orders;
      AppendStartCorrections(k, 8, orders);
      AppendPairIntegral(k, 8, 8 + PairsToFade(k), orders);
      double tail = 0;
      for (const ImageOrder& order : orders) tail += order.power * f(order.order);
      const double whole = TermByTerm(k, kernel.first, f);
      EXPECT_NEAR(tail, TermByTerm(k, 16, f), 1e-6 * std::fabs(whole))
          << kernel.name << ", K " << k;
    }
  }
}

TEST(ImageTail, IntegralSplitsAnywhere) {
  // The near part up to any pair and the far part from it make the whole integral.
  const double k = -0.998;
  const auto f = [](double n) { return 1 / std::hypot(0.3, 0.1 + 0.02 * n); };
  const auto integral = [&](double from, double to) {
    std::vector<ImageOrder> orders;
    AppendPairIntegral(k, from, to, orders);
    double sum = 0;
    for (const ImageOrder& order : orders) sum += order.power * f(order.order);
    return sum;
  };
  const double whole = integral(8, 8 + PairsToFade(k));
  for (double split : {9.5, 40.0, 777.7, 3000.0})
    EXPECT_NEAR(integral(8, split) + integral(split, 8 + PairsToFade(k)), whole,
                1e-8 * std::fabs(whole))
        << "split at " << split;
}

// The potential of unit current at depth z, r from a source at depth zSource, as the
// conductors sum it: the plan's near orders image by image and its far field.
double PlannedPotential(const ImageSoil& soil, double r, double z, double zSource) {
  const ImageSeries series = SeriesBetween(soil, LayerAt(soil, z), LayerAt(soil, zSource));
  const ImagePlan plan = PlanImages(soil, std::hypot(r, z + zSource), 3, 1e-6);
  const auto term = [&](double weight, int sign, double offset) {
    return weight / std::hypot(r, z - (sign * zSource + offset));
  };
  double sum = 0;
  for (int i = 0; i < series.singleCount; ++i)
    sum += term(series.single[i].weight, series.single[i].sign, series.single[i].offset);
  for (const ImageOrder& order : NearOrders(soil, plan))
    for (int i = 0; i < series.familyCount; ++i)
      if (order.order >= series.families[i].first)
        sum += term(series.families[i].weight * order.power, series.families[i].sign,
                    series.families[i].direction * 2 * order.order * soil.depth);
  if (plan.farField) {
    double sums[kFarFieldOrder + 1], harmonics[kFarFieldOrder + 1][kFarFieldOrder + 1];
    FarFieldSums(soil, plan, sums);
    SolidHarmonics(r * r, harmonics);
    for (int i = 0; i < series.familyCount; ++i) {
      const ImageFamily& family = series.families[i];
      const double w = z - family.sign * zSource;
      double direction = 1;
      for (int j = 0; j <= kFarFieldOrder; ++j, direction *= family.direction) {
        double y = 0;
        for (int c = kFarFieldOrder; c >= 0; --c) y = y * w + harmonics[j][c];
        sum += family.weight * direction * y * sums[j];
      }
    }
  }
  return sum / (4 * kPi);
}

ImageSoil Soil(double upper, double lower, double depth) {
  return {upper, lower, (lower - upper) / (lower + upper), depth};
}

TEST(TwoLayerGreen, ThinLayerTailIsTheSeriesWorkedInMpmath) {
  // A centimetre of soil, |K| = 0.999; each series summed in mpmath (30 digits) over every
  // order until |K|^n < 1e-28. Both points in 1999 ohm-m over 1 ohm-m, 2 m apart, see about
  // rho2 / (2 pi r): 2000 times less than the terms that make it up, hence a looser bound.
  const struct {
    const char* layers;
    ImageSoil soil;
    double r, z, source, potential, within;
  } cases[] = {
      {"both below", Soil(1, 1999, 0.01), 0.2, 0.5, 1.5, 108.20026431236797, 1e-6},
      {"both above", Soil(1999, 1, 0.01), 2, 0.003, 0.007, 0.079578884223796071, 1e-5},
      {"above and below", Soil(1, 1999, 0.01), 1, 0.004, 0.8, 40.520288248882170, 1e-6},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(PlanImages(c.soil, std::hypot(c.r, c.z + c.source), 3, 1e-6).tail) << c.layers;
    EXPECT_NEAR(PlannedPotential(c.soil, c.r, c.z, c.source), c.potential, c.within * c.potential)
        << c.layers;
  }
}

TEST(TwoLayerGreen, ThinLayerTailIsTheSeriesTermByTerm) {
  // Every pair of layers, |K| from 0.95 to 0.9998, layers of 2 mm to 5 cm.
  const struct {
    double r, z, source;
  } points[] = {{0.008, 0.001, 0.0015}, {0.5, 0.002, 2.9}, {1.2, 3.0, 0.7}, {0.01, 0.4, 2.5}};
  for (double ratio : {0.0001, 0.001, 0.025, 40.0, 1000.0, 10000.0}) {
    for (double depth : {0.002, 0.05}) {
      const ImageSoil soil = Soil(100, 100 * ratio, depth);
      for (const auto& p : points) {
        const double direct = PointPotential(soil, p.r, p.z, p.source);
        EXPECT_NEAR(PlannedPotential(soil, p.r, p.z, p.source), direct, 1e-6 * direct)
            << "rho2 / rho1 " << ratio << " h " << depth << " z " << p.z << " z' " << p.source;
      }
    }
  }
}

}  // namespace
