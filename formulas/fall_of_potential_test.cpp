// The fall-of-potential methods against traverses of a hemisphere whose electrical centre
// lies a C behind the origin, the readings made here from the model of the header:
//
//   R(p) = Rt - K [1/(p + a) - 1/(1 - p) + 1/(1 + a)],   K = rho / (2 pi C)
//
// The expected figures were worked out apart, in Python, by this script (the readings by the
// same model, interpolated linearly; a from mu by mpmath's findroot):
//
//   phi = (math.sqrt(5) - 1) / 2
//   def model(a, Rt, K, ks, C=100.0):
//       d = [C * k / 20 for k in ks]
//       return d, [Rt - K * (1 / (x / C + a) - 1 / (1 - x / C) + 1 / (1 + a)) for x in d]
//   def at(d, r, x):                      # None outside the readings
//       for i in range(len(d)):
//           if d[i] == x: return r[i]
//           if d[i] > x and i > 0:
//               return r[i-1] + (r[i] - r[i-1]) * (x - d[i-1]) / (d[i] - d[i-1])
//   R1, R2, R3 = (at(d, r, f * 100) for f in (0.2, 0.4, 0.6)); mu = (R3 - R2) / (R2 - R1)
//   a = findroot(lambda a: 2*(5*a+1)*(25*a*a+25*a+12)/((5*a+3)*(25*a*a+15*a+14)) - mu, 0.3)
//   pT = phi - a * (1 - phi); slope = at(d, r, pT * 100)
//   v = [at(d, r, 50)] + [x for p, x in zip(d, r) if 50 < p < 70] + [at(d, r, 70)]
//   plateau = 100 * (max(v) - min(v)) / (sum(v) / len(v))
#include "formulas/fall_of_potential.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "formulas/checked_math.h"

namespace {

constexpr double kC = 100;
constexpr double kRt = 10;
const double kK = 100 / (2 * M_PI * kC);  // rho = 100 ohm-m
const double kPhi = (std::sqrt(5.0) - 1) / 2;

// g(p, a) = 1/(p + a) - 1/(1 - p), as Tagg writes the slope.
double G(double p, double a) {
  return 1 / (p + a) - 1 / (1 - p);
}

struct Readings {
  std::vector<double> distances, resistances;
  Traverse traverse() const { return {distances, resistances, kC}; }
};

// The model read at C k / 20 for each k from `first` to `last`.
Readings Hemisphere(double a, double k, int first, int last) {
  Readings readings;
  for (int i = first; i <= last; ++i) {
    const double d = kC * i / 20, p = d / kC;
    readings.distances.push_back(d);
    readings.resistances.push_back(kRt - k * (1 / (p + a) - 1 / (1 - p) + 1 / (1 + a)));
  }
  return readings;
}

TEST(FallOfPotential, MuGivesTheCentreAndTheTrueProbePosition) {
  // mu(a) as Tagg writes it, and the a found again from it; pT where the bracket is zero.
  for (const double a : {-0.15, -0.05, 0.0, 0.05, 0.2, 0.5, 1.0, 1.6, 5.0}) {
    const double mu = (G(0.4, a) - G(0.6, a)) / (G(0.2, a) - G(0.4, a));
    EXPECT_NEAR(HemisphereSlopeRatio(a), mu, 1e-14) << a;
    const std::optional<double> found = CentreOffset(mu);
    ASSERT_TRUE(found) << a;
    EXPECT_NEAR(*found, a, 1e-12 * std::max(1.0, a)) << a;
    const double pT = TrueProbeRatio(a);
    EXPECT_NEAR(G(pT, a), -1 / (1 + a), 1e-13) << a;
  }
  // a = 0: mu = 4/7 and the 61.8 % rule; a = 0.2: mu = 1 exactly.
  EXPECT_NEAR(HemisphereSlopeRatio(0), 4.0 / 7, 1e-16);
  EXPECT_EQ(TrueProbeRatio(0), kPhi);
  EXPECT_NEAR(HemisphereSlopeRatio(0.2), 1, 1e-15);
  // The ends of Tagg's table (0.40: 0.6432 there; 1.59: 0.3405), from mpmath to 30 digits.
  EXPECT_NEAR(TrueProbeRatio(*CentreOffset(0.40)), 0.6432596027186818, 1e-14);
  EXPECT_NEAR(TrueProbeRatio(*CentreOffset(1.59)), 0.3405260890865279, 1e-14);
}

TEST(FallOfPotential, NoCentreOutsideWhatMuCanBe) {
  for (const double mu : {0.0, -0.5, 2.0, 2.5, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_FALSE(CentreOffset(mu)) << mu;
  EXPECT_TRUE(CentreOffset(1e-12));  // the centre just past -0.2
}

struct TraverseCase {
  const char* what;
  Readings readings;
  SlopeOutcome slope;
  std::optional<double> rule, mu, probe, slopeOhm, plateau, suggested;
};

const std::optional<double> kNone;

// Readings 0.05 C apart: the slope method finds Rt = 10 to within 0.1 % (0.0014 ohm in soil
// of 100 ohm-m, 0.0084 where the current probe is close), the error of linear
// interpolation; the rule only where the centre is at the origin.
const TraverseCase kCases[] = {
    {"a = 0", Hemisphere(0, kK, 1, 19), SlopeOutcome::kFound, 10.001335076887631,
     0.5714285714285703, 0.6180339887498951, 10.001335076887633, 3.0367345908984733, kNone},
    {"a = 0.05", Hemisphere(0.05, kK, 1, 19), SlopeOutcome::kFound, 10.028267008840343,
     0.6913339824732193, 0.5989356881873903, 10.000082070014043, 2.890362798945878, kNone},
    {"a = 0.2", Hemisphere(0.2, kK, 1, 19), SlopeOutcome::kFound, 10.091036857222797, 1.0,
     0.5416407864998739, 10.000394892718404, 2.607017299267287, kNone},
    {"a = 0.5", Hemisphere(0.5, kK, 1, 19), SlopeOutcome::kFound, 10.169868099539908,
     1.4103194103194052, 0.42705098312484435, 10.000397909922556, 2.349813546802167, kNone},
    // Too steep for a plateau: the current probe wants C 19.26 % / 10 %.
    {"a = 0, the current probe close", Hemisphere(0, 1.0, 2, 19), SlopeOutcome::kFound,
     10.008388535484329, 0.571428571428572, 0.6180339887498948, 10.008388535484327,
     19.255261253275133, 192.5526125327513},
    // Above the table: 5 a C; with pT below zero, twice C.
    {"a = 1", Hemisphere(1, kK, 1, 19), SlopeOutcome::kAboveTable, 10.240426660658072,
     1.7222222222222094, kNone, kNone, 2.195994613282213, 499.99999999998266},
    {"a = 1.8", Hemisphere(1.8, kK, 1, 19), SlopeOutcome::kAboveTable, 10.295721293515433,
     1.8852459016393663, kNone, kNone, 2.116508763019699, 200.0},
    {"below the table",
     {{20, 40, 60, 80}, {5, 9, 10, 10.5}},
     SlopeOutcome::kBelowTable,
     10.045084971874736,
     0.25,
     kNone,
     kNone,
     7.563025210084034,
     kNone},
    {"not rising",
     {{20, 40, 60}, {6, 5, 7}},
     SlopeOutcome::kNotRising,
     kNone,
     kNone,
     kNone,
     kNone,
     kNone,
     kNone},
    // Short traverses.
    {"to 0.5 C", Hemisphere(0, kK, 1, 10), SlopeOutcome::kShortTraverse, kNone, kNone, kNone, kNone,
     kNone, kNone},
    {"from 0.3 C", Hemisphere(0, kK, 6, 19), SlopeOutcome::kShortTraverse, 10.001335076887631,
     kNone, kNone, kNone, 3.0367345908984733, kNone},
    {"to 0.6 C, pT beyond", Hemisphere(-0.05, kK, 2, 12), SlopeOutcome::kBeyondReadings, kNone,
     0.4430217669654276, 0.6371322893124004, kNone, kNone, kNone},
};

void ExpectFigure(const char* what, const char* figure, std::optional<double> found,
                  std::optional<double> expected) {
  ASSERT_EQ(found.has_value(), expected.has_value()) << what << ": " << figure;
  if (expected) {
    EXPECT_NEAR(*found, *expected, 1e-9 * std::abs(*expected)) << what << ": " << figure;
  }
}

TEST(FallOfPotential, TraversesOfAHemisphere) {
  for (const TraverseCase& c : kCases) {
    const Traverse traverse = c.readings.traverse();
    const FallOfPotential found = AnalyseTraverse(traverse);
    EXPECT_EQ(found.slope, c.slope) << c.what;
    ExpectFigure(c.what, "rule", found.ruleOhm, c.rule);
    ExpectFigure(c.what, "mu", found.mu, c.mu);
    ExpectFigure(c.what, "pT", found.probeRatio, c.probe);
    ExpectFigure(c.what, "slope", found.slopeOhm, c.slopeOhm);
    ExpectFigure(c.what, "plateau", found.plateauPct, c.plateau);
    ExpectFigure(c.what, "suggested", SuggestedCurrentDistance(found, kC), c.suggested);
    if (found.slopeOhm) {
      EXPECT_NEAR(*found.slopeOhm, kRt, 0.01) << c.what;
    }
  }
}

TEST(FallOfPotential, ReadingsAtTheNeededPointsGiveRtExactly) {
  // The rule for a = 0, the slope method for any a: read at 0.2 C, 0.4 C, 0.6 C and pT C.
  for (const double a : {0.0, 0.05, 0.2, 0.5}) {
    const double pT = kPhi - a * (1 - kPhi);  // the closed form of the header
    Readings readings;
    for (const double p : {0.2, 0.4, 0.6, pT, 0.9}) {
      readings.distances.push_back(p * kC);
      readings.resistances.push_back(kRt - kK * (1 / (p + a) - 1 / (1 - p) + 1 / (1 + a)));
    }
    std::vector<std::size_t> order = {0, 1, 2, 3, 4};
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
      return readings.distances[i] < readings.distances[j];
    });
    Readings sorted;
    for (const std::size_t i : order) {
      sorted.distances.push_back(readings.distances[i]);
      sorted.resistances.push_back(readings.resistances[i]);
    }
    const FallOfPotential found = AnalyseTraverse(sorted.traverse());
    ASSERT_TRUE(found.slopeOhm) << a;
    EXPECT_NEAR(*found.slopeOhm, kRt, 1e-12) << a;
    if (a == 0) {
      EXPECT_NEAR(*found.ruleOhm, kRt, 1e-12);
    }
  }
}

TEST(FallOfPotential, AReadingTypedAtAnEndOfTheSpanIsNotMissedByRounding) {
  // A current probe at 250 ft, readings at 50 to 100 ft: 0.4 C comes out 3.6e-15 m past the
  // last reading. At 350 in, readings from 70 in: 0.2 C comes out 2.2e-16 m short of the
  // first. (Python: 0.4 * (250 * 0.3048) - 100 * 0.3048, 0.2 * (350 * 0.0254) - 70 * 0.0254.)
  const std::vector<double> r = {5, 6, 6.5};
  const std::vector<double> feet = {50 * 0.3048, 75 * 0.3048, 100 * 0.3048};
  const Traverse inFeet{feet, r, 250 * 0.3048};
  ASSERT_GT(0.4 * inFeet.currentDistance, feet.back());
  EXPECT_EQ(ReadingAt(inFeet, 0.4 * inFeet.currentDistance), 6.5);
  EXPECT_FALSE(ReadingAt(inFeet, 0.41 * inFeet.currentDistance));
  EXPECT_DOUBLE_EQ(*ReadingAt(inFeet, 0.25 * inFeet.currentDistance), 5.5);
  const std::vector<double> inches = {70 * 0.0254, 105 * 0.0254, 140 * 0.0254};
  const Traverse inInches{inches, r, 350 * 0.0254};
  ASSERT_LT(0.2 * inInches.currentDistance, inches.front());
  EXPECT_EQ(ReadingAt(inInches, 0.2 * inInches.currentDistance), 5);
  EXPECT_FALSE(ReadingAt(inInches, 0.19 * inInches.currentDistance));
}

TEST(FallOfPotential, RefusesReadingsThatAreNotATraverse) {
  const std::vector<double> r = {1, 2, 3};
  const std::vector<std::vector<double>> distances = {{10, 20},    {30, 20, 40},  {10, 10, 40},
                                                      {0, 20, 40}, {10, 20, 100}, {10, 20, 120}};
  for (const std::vector<double>& d : distances) {
    const Traverse traverse{d, std::span(r).first(d.size() == 2 ? 2 : 3), kC};
    EXPECT_THROW(AnalyseTraverse(traverse), ArithmeticFault) << d.size();
  }
}

}  // namespace
