// Rods and wires in two-layer soil at the edges of the practical range: thin crusts over
// soil of a very different resistivity, layers vanishing or far down, equal soils, wires
// out of the ground and rods of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "formulas/fault_testing.h"
#include "formulas/layered_electrodes.h"
#include "formulas/parallel_rods_steps.h"

namespace {

// rho2 for rho1 and K.
double LowerFor(double upper, double k) {
  return upper * (1 + k) / (1 - k);
}

// Resistance rises with the resistivity anywhere (Rayleigh's monotony): in two layers an
// electrode's figure lies between its figures in uniform soil of rho1 and of rho2, which
// are rho times the figure in soil of 1 ohm-metre.
void ExpectBetweenTheUniformFigures(double r, double upper, double lower, double unit) {
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_GE(r, std::fmin(upper, lower) * unit);
  EXPECT_LE(r, std::fmax(upper, lower) * unit);
}

constexpr double kNearOne[] = {-0.999, -0.99, -0.95, 0.95, 0.99, 0.999};

TEST(LayeredLimits, RodsThroughThinCrustsConvergeBetweenTheUniformFigures) {
  for (double length : {0.5, 3.0, 30.0}) {
    for (int rods : {1, 4}) {
      const double unit = LayeredRodsResistance({1, 1, 1}, length, 16, length, rods);
      for (double k : kNearOne) {
        for (double depth : {0.01, 0.05, 0.3}) {
          const TwoLayerSoil soil{1000, LowerFor(1000, k), depth};
          const double r = LayeredRodsResistance(soil, length, 16, length, rods);
          SCOPED_TRACE(testing::Message()
                       << "K " << k << " h " << depth << " L " << length << " rods " << rods);
          ExpectBetweenTheUniformFigures(r, soil.upper, soil.lower, unit);
        }
      }
    }
  }
  // 5 cm of 10000 ohm-m over 10 ohm-m; and 1 mm of 1 ohm-m over 199999 (K = 0.99999),
  // whose crust's block with itself takes the far field from metres away, not from 180 m.
  const double r = LayeredRodsResistance({10000, 10, 0.05}, 3, 16, 3, 1);
  ExpectBetweenTheUniformFigures(r, 10000, 10, LayeredRodsResistance({1, 1, 1}, 3, 16, 3, 1));
  for (int rods : {1, 4}) {
    const double sheet = LayeredRodsResistance({1, 199999, 0.001}, 30, 16, 30, rods);
    ExpectBetweenTheUniformFigures(sheet, 1, 199999,
                                   LayeredRodsResistance({1, 1, 1}, 30, 16, 30, rods));
  }
}

TEST(LayeredLimits, WiresUnderThinCrustsConvergeBetweenTheUniformFigures) {
  for (double length : {10.0, 100.0, 1000.0}) {
    for (int count : {1, 16}) {
      const double unit = LayeredRadialsResistance({1, 1, 1}, length, 2, 100, count);
      for (double k : kNearOne) {
        for (double depth : {0.01, 0.05}) {
          const TwoLayerSoil soil{1000, LowerFor(1000, k), depth};
          const double r = LayeredRadialsResistance(soil, length, 2, 100, count);
          SCOPED_TRACE(testing::Message()
                       << "K " << k << " h " << depth << " L " << length << " wires " << count);
          ExpectBetweenTheUniformFigures(r, soil.upper, soil.lower, unit);
        }
      }
    }
  }
  // Sixteen wires of a kilometre under 5 cm of 19999 ohm-m over 1 ohm-m (K = -0.9999).
  const double r = LayeredRadialsResistance({19999, 1, 0.05}, 1000, 2, 100, 16);
  ExpectBetweenTheUniformFigures(r, 19999, 1,
                                 LayeredRadialsResistance({1, 1, 1}, 1000, 2, 100, 16));
}

TEST(LayeredLimits, VanishingLayerGivesTheLowerSoilsFigureDeepOneTheUppers) {
  // |K| = 0.999: as the boundary goes down from a micrometre to 100 km, R moves steadily
  // from the figure in uniform rho2 to that in uniform rho1, and comes within 0.5 % of each.
  const double depths[] = {1e-6, 1e-4, 0.01, 1, 100, 1e5};
  const auto check = [&](double k, const auto& resistance) {
    const double upper = 1000, lower = LowerFor(upper, k), unit = resistance(1, 1, 1);
    double last = lower * unit;
    for (double depth : depths) {
      const double r = resistance(upper, lower, depth);
      SCOPED_TRACE(testing::Message() << "K " << k << " h " << depth);
      EXPECT_GE((r - last) * (upper - lower), 0);
      last = r;
    }
    EXPECT_NEAR(resistance(upper, lower, depths[0]), lower * unit, 0.005 * lower * unit);
    EXPECT_NEAR(last, upper * unit, 0.005 * upper * unit);
  };
  for (double k : {-0.999, 0.999}) {
    check(k, [](double upper, double lower, double depth) {
      return LayeredRodsResistance({upper, lower, depth}, 3, 16, 3, 1);
    });
    check(k, [](double upper, double lower, double depth) {
      return LayeredRadialsResistance({upper, lower, depth}, 10, 2, 100, 4);
    });
  }
}

TEST(LayeredLimits, EqualSoilsAreUniformSoilToTheBit) {
  // K = 0: whatever the depth given, the rods are not split at a boundary that is not
  // there, and every figure is the one with the boundary far below them all.
  const double depths[] = {1e-6, 0.01, 0.5, 3, 7, 1e9};
  for (int rods = 1; rods <= 4; ++rods) {
    const double uniform = LayeredRodsResistance({100, 100, 1e9}, 3, 16, 3, rods);
    for (double depth : depths)
      EXPECT_EQ(LayeredRodsResistance({100, 100, depth}, 3, 16, 3, rods), uniform)
          << rods << " rods, h " << depth;
    // The limit of soils ever nearer alike, boundary through the rods or below them.
    for (double depth : {1.5, 1e9})
      EXPECT_NEAR(LayeredRodsResistance({100, 100 * (1 + 1e-9), depth}, 3, 16, 3, rods), uniform,
                  0.002 * uniform)
          << rods << " rods, h " << depth;
  }
  for (int count : {1, 4, 16}) {
    for (double wireDepth : {100.0, 500.0}) {
      const double uniform = LayeredRadialsResistance({100, 100, 1e9}, 10, 2, wireDepth, count);
      for (double depth : depths)
        EXPECT_EQ(LayeredRadialsResistance({100, 100, depth}, 10, 2, wireDepth, count), uniform)
            << count << " wires, h " << depth;
    }
  }
}

TEST(LayeredLimits, WireStandingOutOfTheGroundIsRefused) {
  // Depth and diameter in millimetres: a wire no deeper than its radius is not buried.
  const struct {
    double diameter, depth;
    int fault;
  } cases[] = {
      {2, 0, 207}, {2, 0.5, 207}, {2, 1, 207},  {2, 1.001, 0},
      {8, 3, 207}, {8, 4, 207},   {8, 4.01, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FaultOf([&] {
                LayeredRadialsResistance({100, 30, 1}, 10, c.diameter, c.depth, 4);
              }),
              c.fault)
        << "D " << c.diameter << " mm at " << c.depth << " mm";
}

TEST(LayeredLimits, VanishingLengthGivesNoZeroResistance) {
  // 1e-300 m: shorter than the segments can resolve, so no convergence, never a resistance
  // of zero. (The screen's formula gives zeros there, as the screen does: 1 + x rounds to
  // 1 and its logarithm to 0; the rods command refuses them.)
  EXPECT_EQ(FaultOf([] { LayeredRodsResistance({100, 50, 1}, 1e-300, 16, 3, 1); }), 208);
  EXPECT_EQ(FaultOf([] { LayeredRodsResistance({100, 100, 1}, 1e-300, 16, 3, 4); }), 208);
  EXPECT_EQ(FaultOf([] { LayeredRadialsResistance({100, 50, 1}, 1e-300, 2, 100, 4); }), 208);
  EXPECT_EQ(FaultOf([] { LayeredRodsResistance({100, 50, 1}, 1e-100, 16, 3, 1); }), 208);
}

}  // namespace
