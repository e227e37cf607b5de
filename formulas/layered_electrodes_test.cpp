// Rods and radial wires in two-layer soil against published formulas, closed-form limits
// of the image series, and the physics every answer must obey.
#include "formulas/layered_electrodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "formulas/checked_math.h"
#include "formulas/fault_testing.h"
#include "formulas/rod_array.h"
#include "formulas/two_layer_green.h"

namespace {

constexpr double kPi = 3.14159265358979324;

double Reflection(double upper, double lower) {
  return (lower - upper) / (lower + upper);
}

// Dwight 1936: one rod of length L, diameter D millimetres.
double DwightRod(double rho, double length, double diameter) {
  return rho / (2 * kPi * length) * (std::log(8000 * length / diameter) - 1);
}

// The mutual resistance of two rods s apart, each with its image in the surface a line of
// length 2L with uniform current, by average potentials (Sunde 1949; Tagg 1964):
// rho / (2 pi L) (asinh(2L / s) - sqrt(1 + (s / 2L)^2) + s / 2L).
double SundeMutual(double rho, double length, double spacing) {
  const double x = spacing / (2 * length);
  return rho / (2 * kPi * length) * (std::asinh(1 / x) - std::sqrt(1 + x * x) + x);
}

// A rod wholly in the upper layer (h > L) with uniform current: the average potential of
// the image series, worked by hand from the potential of formulas/two_layer_green.h. The
// four images of order n, integrated along the rod twice, sum to
//   (1 / 2L) [(c + 2L) ln(c + 2L) - 2c ln c + (c - 2L) ln(c - 2L)],  c = 2nh,
// so that R = rho1 / (2 pi L) [ln(8L / d) - 1 + sum_n K^n (that)]. The images' part alone:
double UpperLayerImagePart(double rho1, double k, double depth, double length) {
  const auto f = [](double x) { return x * std::log(x); };
  double sum = 0, power = 1;
  for (int n = 1; n < 100000 && std::fabs(power) > 1e-16; ++n) {
    power *= k;
    const double c = 2 * n * depth;
    sum += power * (f(c + 2 * length) - 2 * f(c) + f(c - 2 * length)) / (2 * length);
  }
  return rho1 / (2 * kPi * length) * sum;
}

// With the boundary h far below the electrode, every image of order n is a point 2nh away
// from it: four of them, so the electrode's potential rises by
//   rho1 / (4 pi) sum_n K^n 4 / (2nh) = -rho1 ln(1 - K) / (2 pi h) per ampere.
double DeepLayerShift(double rho1, double k, double depth) {
  return -rho1 * std::log(1 - k) / (2 * kPi * depth);
}

// Dwight 1936 (IEEE Std 142, table of resistance formulas): a horizontal wire of length
// 2L' buried s / 2 deep, uniform current:
//   R = rho / (4 pi L') (ln(4L' / a) + ln(4L' / s) - 2 + s / 2L' - s^2 / 16L'^2
//                        + s^4 / 512L'^4).
double DwightWire(double rho, double length, double diameter, double depthMm) {
  const double half = length / 2, a = diameter / 2000, s = 2 * depthMm / 1000;
  return rho / (4 * kPi * half) *
         (std::log(4 * half / a) + std::log(4 * half / s) - 2 + s / (2 * half) -
          s * s / (16 * half * half) + std::pow(s / half, 4) / 512);
}

// Dwight's stars of n arms of length L, depth s / 2, uniform current:
//   R = rho / (2 n pi L) (ln(2L / a) + ln(2L / s) + c0 + c1 s / L + c2 s^2 / L^2 + c4 s^4 / L^4).
struct DwightStar {
  int arms;
  double c0, c1, c2, c4;
};
constexpr DwightStar kDwightStars[] = {
    {3, 1.071, -0.209, 0.238, -0.054},
    {4, 2.912, -1.071, 0.645, -0.145},
    {6, 6.851, -3.128, 1.758, -0.490},
    {8, 10.98, -5.51, 3.26, -1.17},
};

double DwightStarResistance(const DwightStar& star, double rho, double length, double diameter,
                            double depthMm) {
  const double a = diameter / 2000, s = 2 * depthMm / 1000, x = s / length;
  return rho / (2 * star.arms * kPi * length) *
         (std::log(2 * length / a) + std::log(2 * length / s) + star.c0 + star.c1 * x +
          star.c2 * x * x + star.c4 * x * x * x * x);
}

// --- The image series -------------------------------------------------------------------

TEST(TwoLayerGreen, WennerReadingIsTaggsTwoLayerSeries) {
  // Four pins at the surface, spacing A: rho_a = 2 pi A (V(A) - V(2A)) * 2 per ampere, and
  // Tagg 1964: rho_a / rho1 = 1 + 4 sum K^n (1 / sqrt(1 + (2nh/A)^2) - 1 / sqrt(4 + (2nh/A)^2)).
  for (double k : {-0.9, -0.5, 0.5, 0.9}) {
    for (double depth : {0.5, 2.0, 8.0}) {
      const double spacing = 2;
      const ImageSoil soil{100, 100 * (1 + k) / (1 - k), k, depth};
      const double reading =
          2 * (PointPotential(soil, spacing, 0, 0) - PointPotential(soil, 2 * spacing, 0, 0));
      double tagg = 1, power = 1;
      for (int n = 1; n < 5000; ++n) {
        power *= k;
        const double x = 2 * n * depth / spacing;
        tagg += 4 * power * (1 / std::sqrt(1 + x * x) - 1 / std::sqrt(4 + x * x));
      }
      EXPECT_NEAR(2 * kPi * spacing * reading / 100, tagg, 1e-9 * tagg)
          << "K " << k << " h " << depth;
    }
  }
}

TEST(TwoLayerGreen, ReciprocalAndContinuousAcrossTheBoundary) {
  for (double k : {-0.95, -0.3, 0.4, 0.98}) {
    const double depth = 1.5;
    const ImageSoil soil{200, 200 * (1 + k) / (1 - k), k, depth};
    // Source and point swapped, in every pair of layers.
    const struct {
      double r, z, source;
    } pairs[] = {{0.7, 0.3, 1.1}, {0.2, 0.4, 2.6}, {1.3, 3.9, 0.9}, {0.5, 2.0, 4.5}};
    for (const auto& pair : pairs)
      EXPECT_NEAR(PointPotential(soil, pair.r, pair.z, pair.source),
                  PointPotential(soil, pair.r, pair.source, pair.z),
                  1e-10 * PointPotential(soil, pair.r, pair.z, pair.source));
    for (double source : {0.6, 2.4}) {
      const double r = 0.8, e = 1e-5;
      const auto v = [&](double z) { return PointPotential(soil, r, z, source); };
      // The potential is continuous (with a kink: its slope changes by rho2 / rho1), and
      // so is the current across the boundary, (1 / rho) dV/dz on either side; at the
      // surface no current leaves the ground.
      EXPECT_NEAR(v(depth - 1e-8), v(depth + 1e-8), 1e-6 * v(depth));
      const double above = (v(depth) - v(depth - e)) / e / soil.upper;
      const double below = (v(depth + e) - v(depth)) / e / soil.lower;
      EXPECT_NEAR(above, below, 1e-3 * std::fabs(above) + 1e-9) << "K " << k;
      EXPECT_NEAR(v(e), v(0), 1e-7 * v(0));
    }
  }
}

TEST(TwoLayerGreen, FarFieldIsTheSeriesItStandsFor) {
  // Each family's terms past nearOrders, summed one by one, against the expansion.
  for (double k : {-0.9, 0.5, 0.98}) {
    for (int direction : {-1, 1}) {
      const ImageSoil soil{100, 100 * (1 + k) / (1 - k), k, 0.4};
      const int nearOrders = 11;
      double sums[kFarFieldOrder + 1], harmonics[kFarFieldOrder + 1][kFarFieldOrder + 1];
      FarFieldSums(soil, {nearOrders, true, false}, sums);
      for (const double w : {-2.5, 0.3, 2.9}) {
        const double r = 1.1;  // |X| = sqrt(w^2 + r^2) <= 3.1, 2(N+1)h = 9.6
        SolidHarmonics(r * r, harmonics);
        double expansion = 0, sign = 1;
        for (int j = 0; j <= kFarFieldOrder; ++j, sign *= direction) {
          double y = 0;
          for (int i = kFarFieldOrder; i >= 0; --i) y = y * w + harmonics[j][i];
          expansion += sign * y * sums[j];
        }
        double direct = 0, power = std::pow(k, nearOrders);
        for (int n = nearOrders + 1; n < 200000; ++n) {
          power *= k;
          const double c = w - direction * 2 * n * soil.depth;
          direct += power / std::sqrt(r * r + c * c);
        }
        EXPECT_NEAR(expansion, direct, 1e-6 * std::fabs(direct))
            << "K " << k << " direction " << direction << " w " << w;
      }
    }
  }
}

// --- Rods -------------------------------------------------------------------------------

TEST(LayeredRods, OneRodInUniformSoilLiesJustBelowDwight) {
  // Dwight's figure takes the current as uniform along the rod: the true spread lowers
  // R, by 1.5 % at most over these slendernesses.
  const TwoLayerSoil uniform{100, 100, 50};
  for (double slenderness : {50.0, 100.0, 500.0, 1000.0, 5000.0}) {
    for (double length : {1.0, 3.0, 10.0}) {
      const double diameter = 1000 * length / slenderness;
      const double dwight = DwightRod(100, length, diameter);
      const double r = LayeredRodsResistance(uniform, length, diameter, 0, 1);
      EXPECT_LT(r, dwight) << "L/D " << slenderness << " L " << length;
      EXPECT_GT(r, 0.98 * dwight) << "L/D " << slenderness << " L " << length;
    }
  }
}

TEST(LayeredRods, ArraysInUniformSoilFollowSundesMutualResistance) {
  // R_n = (R1 + sum of the mutual resistances to the other rods) / n for uniform currents.
  // The self terms' small shift cancels in R_n / R1; that ratio agrees within 0.3 %.
  // BS 7430's (after Tagg) far-field form, at two rod lengths apart, within 3 %.
  const TwoLayerSoil uniform{100, 100, 50};
  for (double length : {1.0, 3.0}) {
    for (double diameter : {16.0, 25.0}) {
      for (double apart : {1.0, 2.0}) {
        const double s = apart * length;
        const double one = LayeredRodsResistance(uniform, length, diameter, s, 1);
        const double self = DwightRod(100, length, diameter);
        const double mutual[] = {
            0, SundeMutual(100, length, s), 2 * SundeMutual(100, length, s),
            2 * SundeMutual(100, length, s) + SundeMutual(100, length, s * std::sqrt(2.0))};
        const double lambda[] = {0, kTwoRodLambda, kTriangleLambda, kSquareLambda};
        for (int rods = 2; rods <= 4; ++rods) {
          const double r = LayeredRodsResistance(uniform, length, diameter, s, rods);
          const double sunde = (self + mutual[rods - 1]) / rods;
          EXPECT_NEAR(r / one, sunde / self, 0.003 * sunde / self)
              << rods << " rods, L " << length << " s " << s;
          EXPECT_LT(r, sunde);
          if (apart == 2) {
            const double bs =
                RodArrayResistance(self, rods, lambda[rods - 1], RodArrayAlpha(100, self, s));
            EXPECT_NEAR(r, bs, 0.03 * bs) << rods << " rods, L " << length;
          }
        }
      }
    }
  }
}

TEST(LayeredRods, RodWhollyInTheUpperLayerMatchesTheClosedFormSeries) {
  // The images' part of R, R - R(uniform rho1), against the uniform-current series:
  // the images' field is smooth along the rod, more so the deeper the boundary.
  const struct { double depthInLengths, within; } depths[] = {{1.25, 0.03}, {2, 0.01}, {5, 0.002}};
  const double length = 3, diameter = 16;
  const double uniform = LayeredRodsResistance({100, 100, 50}, length, diameter, 0, 1);
  for (double k : {-0.9, -0.5, 0.5, 0.9}) {
    for (const auto& depth : depths) {
      const double h = depth.depthInLengths * length;
      const TwoLayerSoil soil{100, 100 * (1 + k) / (1 - k), h};
      const double images = LayeredRodsResistance(soil, length, diameter, 0, 1) - uniform;
      const double series = UpperLayerImagePart(100, k, h, length);
      EXPECT_NEAR(images, series, depth.within * std::fabs(series)) << "K " << k << " h " << h;
    }
  }
}

TEST(LayeredRods, LayerFarBelowShiftsTheUpperSoilsAnswer) {
  // h = 1000 L: R = R(uniform rho1) + DeepLayerShift, whatever the number of rods.
  for (double ratio : {0.01, 0.2, 5.0, 100.0}) {
    const double k = Reflection(100, 100 * ratio), h = 3000;
    for (int rods = 1; rods <= 4; ++rods) {
      const double r = LayeredRodsResistance({100, 100 * ratio, h}, 3, 16, 3, rods);
      const double uniform = LayeredRodsResistance({100, 100, h}, 3, 16, 3, rods);
      const double shift = DeepLayerShift(100, k, h);
      EXPECT_NEAR(r - uniform, shift, 0.02 * std::fabs(shift)) << "ratio " << ratio;
    }
  }
}

TEST(LayeredRods, ShallowLayerGivesTheLowerSoilsAnswer) {
  // 2 cm of rho1 above rho2: the lower soil's figure within 1.5 %. (A thin layer much
  // better conducting than the soil below is a sheet that carries current away sideways,
  // and lowers R by more.)
  for (double ratio : {0.01, 0.1, 0.5, 2.0}) {
    for (int rods = 1; rods <= 4; ++rods) {
      const double r = LayeredRodsResistance({100, 100 * ratio, 0.02}, 3, 16, 3, rods);
      const double lower = LayeredRodsResistance({100 * ratio, 100 * ratio, 1}, 3, 16, 3, rods);
      EXPECT_NEAR(r, lower, 0.015 * lower) << "ratio " << ratio << " rods " << rods;
    }
  }
}

TEST(LayeredRods, MoreOfTheResistiveSoilNeverLowersR) {
  // Resistance rises with the resistivity anywhere (Rayleigh's monotony): moving the
  // boundary down puts rho1 in place of rho2, so R moves steadily from the lower soil's
  // figure to the upper's, and never passes either; no step where the boundary crosses
  // the rod's end.
  for (double ratio : {0.02, 0.3, 4.0, 50.0}) {
    const double length = 3;
    const TwoLayerSoil upper{100, 100, 1}, lower{100 * ratio, 100 * ratio, 1};
    const double rUpper = LayeredRodsResistance(upper, length, 16, 3, 2);
    const double rLower = LayeredRodsResistance(lower, length, 16, 3, 2);
    double last = rLower;
    for (double h : {0.05, 0.5, 1.5, 2.5, 2.97, 3.03, 4.5, 30.0}) {
      const double r = LayeredRodsResistance({100, 100 * ratio, h}, length, 16, 3, 2);
      if (ratio < 1) {
        EXPECT_GT(r, last) << "ratio " << ratio << " h " << h;
      } else {
        EXPECT_LT(r, last) << "ratio " << ratio << " h " << h;
      }
      EXPECT_LT((r - rLower) * (r - rUpper), 0) << "ratio " << ratio << " h " << h;
      last = r;
    }
    // Near the end R changes steeply (as the log of the part of the rod in the lower
    // layer, against the radius) but without a step.
    const double endAbove = length * (1 - 1e-9), endBelow = length * (1 + 1e-9);
    const double justAbove = LayeredRodsResistance({100, 100 * ratio, endAbove}, length, 16, 3, 2);
    const double justBelow = LayeredRodsResistance({100, 100 * ratio, endBelow}, length, 16, 3, 2);
    EXPECT_NEAR(justAbove, justBelow, 0.005 * justBelow) << "ratio " << ratio;
  }
}

// The practical range: slenderness 50 to 5000, the boundary from 2 cm to far below the
// rods, rho2 / rho1 from 0.01 to 100; and crusts of 1 cm with |K| = 0.999.
const struct {
  double length, diameter, upper, lower, depth;
} kRodCases[] = {
    {3, 60, 100, 1, 1.5},      {3, 0.6, 100, 10000, 1.5}, {1, 20, 100, 10, 0.9},
    {10, 16, 1000, 10, 0.02},  {10, 2, 10, 1000, 0.02},   {3, 16, 100, 10000, 0.05},
    {3, 16, 100, 1, 2.95},     {2, 16, 300, 30, 6},       {5, 25, 50, 5000, 200},
    {3, 16, 10000, 100, 0.05}, {30, 16, 1999, 1, 0.01},   {3, 16, 1, 1999, 0.01},
    {3, 16, 10000, 10, 0.01},
};

TEST(LayeredRods, ConvergedInSegmentsAndImages) {
  // Twice the segments, images term by term twice as far and a tail a million times
  // lighter move R by less than 0.25 %.
  LayeredAccuracy finer;
  finer.segments *= 2;
  finer.reach *= 2;
  finer.tolerance *= 1e-6;
  for (const auto& c : kRodCases) {
    const TwoLayerSoil soil{c.upper, c.lower, c.depth};
    for (int rods : {1, 4}) {
      const double r = LayeredRodsResistance(soil, c.length, c.diameter, c.length, rods);
      const double fine = LayeredRodsResistance(soil, c.length, c.diameter, c.length, rods, finer);
      EXPECT_NEAR(r, fine, 0.0025 * fine) << "L " << c.length << " h " << c.depth;
    }
  }
}

// --- Radial wires -----------------------------------------------------------------------

TEST(LayeredRadials, OneWireInUniformSoilLiesJustBelowDwight) {
  const TwoLayerSoil uniform{100, 100, 500};
  for (double length : {5.0, 20.0, 40.0}) {
    for (double diameter : {1.0, 4.0}) {
      for (double depth : {50.0, 300.0}) {
        const double dwight = DwightWire(100, length, diameter, depth);
        const double r = LayeredRadialsResistance(uniform, length, diameter, depth, 1);
        EXPECT_LT(r, dwight) << "L " << length << " d " << diameter << " depth " << depth;
        EXPECT_GT(r, 0.98 * dwight) << "L " << length << " d " << diameter;
      }
    }
  }
}

TEST(LayeredRadials, TwoOppositeWiresAreOneWireTwiceAsLong) {
  // The same conductor reached two ways: as wire 0 and the wire opposite, and as one wire.
  for (const TwoLayerSoil& soil :
       {TwoLayerSoil{100, 100, 10}, TwoLayerSoil{100, 1000, 1}, TwoLayerSoil{500, 10, 0.3}}) {
    const double two = LayeredRadialsResistance(soil, 10, 2, 100, 2);
    const double one = LayeredRadialsResistance(soil, 20, 2, 100, 1);
    EXPECT_NEAR(two, one, 0.001 * one) << soil.upper << " " << soil.lower;
  }
}

TEST(LayeredRadials, StarsLieBelowDwightsUniformCurrentFigures) {
  // Dwight's stars take the current as uniform along every arm; near the centre the arms
  // screen each other and the current moves out towards their ends, more so the more
  // arms: his figures are upper bounds, by up to 2, 4, 7 and 10 % for 3, 4, 6 and 8 arms.
  const double most[] = {0.02, 0.04, 0.07, 0.10};
  const TwoLayerSoil uniform{100, 100, 500};
  for (double length : {5.0, 20.0}) {
    for (double diameter : {1.0, 4.0}) {
      for (double depth : {50.0, 300.0}) {
        for (int i = 0; i < 4; ++i) {
          const DwightStar& star = kDwightStars[i];
          const double dwight = DwightStarResistance(star, 100, length, diameter, depth);
          const double r = LayeredRadialsResistance(uniform, length, diameter, depth, star.arms);
          EXPECT_LT(r, dwight) << star.arms << " arms, L " << length;
          EXPECT_GT(r, (1 - most[i]) * dwight) << star.arms << " arms, L " << length;
        }
      }
    }
  }
}

TEST(LayeredRadials, LayerLimits) {
  for (double ratio : {0.01, 0.1, 10.0, 100.0}) {
    for (int count : {1, 4, 16}) {
      // Far below: the upper soil's figure shifted as for the rods.
      const double h = 2000, k = Reflection(100, 100 * ratio);
      const double deep = LayeredRadialsResistance({100, 100 * ratio, h}, 10, 2, 100, count);
      const double upper = LayeredRadialsResistance({100, 100, h}, 10, 2, 100, count);
      const double shift = DeepLayerShift(100, k, h);
      EXPECT_NEAR(deep - upper, shift, 0.02 * std::fabs(shift)) << ratio << " " << count;
      // Wires 10 cm deep below 2 cm of a more resistive soil: the lower soil's figure.
      if (ratio < 1) {
        const double thin = LayeredRadialsResistance({100, 100 * ratio, 0.02}, 10, 2, 100, count);
        const double lower =
            LayeredRadialsResistance({100 * ratio, 100 * ratio, 1}, 10, 2, 100, count);
        EXPECT_NEAR(thin, lower, 0.02 * lower) << ratio << " " << count;
      }
      // Wires just above and just below the boundary: no step.
      const double above =
          LayeredRadialsResistance({100, 100 * ratio, 0.3}, 10, 2, 300 * (1 - 1e-9), count);
      const double below =
          LayeredRadialsResistance({100, 100 * ratio, 0.3}, 10, 2, 300 * (1 + 1e-9), count);
      EXPECT_NEAR(above, below, 0.005 * below) << ratio << " " << count;
    }
  }
}

TEST(LayeredRadials, ConvergedInSegmentsAndImages) {
  LayeredAccuracy finer;
  finer.segments *= 2;
  finer.reach *= 2;
  finer.tolerance *= 1e-6;
  const struct {
    double length, diameter, depth, upper, lower, boundary;
    int count;
  } cases[] = {
      {10, 2, 100, 100, 100, 10, 4},     {10, 2, 100, 100, 1, 0.5, 8},
      {20, 4, 300, 10, 1000, 1, 3},      {5, 1, 50, 1000, 10, 0.02, 16},
      {30, 2, 150, 100, 10000, 40, 1},   {10, 2, 1.5, 100, 10, 2, 2},
      {100, 2, 100, 19999, 1, 0.05, 16}, {10, 2, 100, 1, 1999, 0.01, 4},
  };
  for (const auto& c : cases) {
    const TwoLayerSoil soil{c.upper, c.lower, c.boundary};
    const double r = LayeredRadialsResistance(soil, c.length, c.diameter, c.depth, c.count);
    const double fine =
        LayeredRadialsResistance(soil, c.length, c.diameter, c.depth, c.count, finer);
    EXPECT_NEAR(r, fine, 0.0025 * fine) << "L " << c.length << " n " << c.count;
  }
}

// --- Faults -----------------------------------------------------------------------------

TEST(LayeredElectrodes, FaultsAsTheOtherFormulas) {
  const TwoLayerSoil soil{100, 30, 1.5};
  const struct {
    const char* name;
    std::function<void()> operation;
    int fault;
  } cases[] = {
      {"rod diameter zero", [&] { LayeredRodsResistance(soil, 3, 0, 3, 1); }, 200},
      {"rod diameter negative", [&] { LayeredRodsResistance(soil, 3, -16, 3, 1); }, 207},
      {"rod length zero", [&] { LayeredRodsResistance(soil, 0, 16, 3, 1); }, 207},
      {"spacing zero", [&] { LayeredRodsResistance(soil, 3, 16, 0, 2); }, 200},
      {"spacing negative", [&] { LayeredRodsResistance(soil, 3, 16, -3, 4); }, 207},
      {"spacing unused by one rod", [&] { LayeredRodsResistance(soil, 3, 16, 0, 1); }, 0},
      {"no rods", [&] { LayeredRodsResistance(soil, 3, 16, 3, 0); }, 207},
      {"five rods", [&] { LayeredRodsResistance(soil, 3, 16, 3, 5); }, 207},
      {"no soil at all",
       [] {
         LayeredRodsResistance({0, 0, 1}, 3, 16, 3, 1);
       },
       200},
      {"upper resistivity zero",
       [] {
         LayeredRodsResistance({0, 30, 1}, 3, 16, 3, 1);
       },
       207},
      {"lower resistivity negative",
       [] {
         LayeredRodsResistance({100, -30, 1}, 3, 16, 3, 1);
       },
       207},
      {"layer depth zero",
       [] {
         LayeredRodsResistance({100, 30, 0}, 3, 16, 3, 1);
       },
       207},
      {"wire diameter zero", [&] { LayeredRadialsResistance(soil, 10, 0, 100, 4); }, 200},
      {"wire length zero", [&] { LayeredRadialsResistance(soil, 0, 2, 100, 4); }, 207},
      {"no wires", [&] { LayeredRadialsResistance(soil, 10, 2, 100, 0); }, 200},
      {"wire count negative", [&] { LayeredRadialsResistance(soil, 10, 2, 100, -4); }, 207},
      {"wire depth negative", [&] { LayeredRadialsResistance(soil, 10, 2, -100, 4); }, 207},
      {"wires on the surface", [&] { LayeredRadialsResistance(soil, 10, 2, 0, 4); }, 207},
      {"wires half out of the ground", [&] { LayeredRadialsResistance(soil, 10, 2, 1, 4); }, 207},
      {"wires just covered", [&] { LayeredRadialsResistance(soil, 10, 2, 1.001, 4); }, 0},
      {"radial soil depth zero",
       [] {
         LayeredRadialsResistance({100, 30, 0}, 10, 2, 100, 4);
       },
       207},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf(c.operation), c.fault) << c.name;
}

TEST(LayeredElectrodes, NoFigureWhereTheSeriesCannotBeSummed) {
  // A contrast of 10^17 makes |K| 1 to the last bit: images that never fade.
  EXPECT_EQ(FaultOf([] { LayeredRodsResistance({1, 1e17, 0.5}, 3, 16, 3, 1); }), 208);
  EXPECT_EQ(FaultOf([] { LayeredRadialsResistance({1e17, 1, 0.05}, 10, 2, 100, 4); }), 208);
  // Segments never doubled cannot agree with their halves within 0.001 %.
  LayeredAccuracy coarse;
  coarse.segments = 2;
  coarse.agreement = 1e-5;
  coarse.mostDoublings = 0;
  EXPECT_EQ(FaultOf([&] { LayeredRodsResistance({100, 10, 1}, 3, 16, 3, 1, coarse); }), 208);
}

}  // namespace
