// Two-layer Wenner readings against their closed-form limits, a sum worked by hand and a
// direct quadrature of the layered-earth potential; the survey fit against the soils that
// made synthetic readings.
#include "formulas/wenner_two_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "formulas/checked_math.h"
#include "formulas/fault_testing.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kZeta3 = 1.2020569031595942854;
constexpr double kZeta5 = 1.0369277551433699263;

double Ratio(const TwoLayerSoil& soil, double spacing) {
  return TwoLayerApparentResistivity(soil, spacing) / soil.upper;
}

// K for rho1 = 1, rho2 = ratio.
double Reflection(double ratio) {
  return (ratio - 1) / (ratio + 1);
}

TEST(TwoLayerApparentResistivity, OneSoilThroughoutReadsItsResistivity) {
  // K = 0: rho1 at every spacing, whatever the depth says.
  for (const double depth : {0.0, 1.0, kNaN, kInfinity})
    for (const double spacing : {1e-3, 1.0, 1e3})
      EXPECT_EQ(TwoLayerApparentResistivity({50, 50, depth}, spacing), 50) << depth;
  // Depth 0: the lower soil everywhere. An infinite depth: the upper soil everywhere.
  for (const double lower : {1e-9, 0.1, 3.0, 1e9}) {
    EXPECT_EQ(TwoLayerApparentResistivity({1, lower, 0}, 2), lower);
    EXPECT_EQ(TwoLayerApparentResistivity({1, lower, kInfinity}, 2), 1);
    // A boundary 1e40 spacings down, or a 1e-40th of one: rho1 and rho2 to the last digit
    // (the departures, of order (a/h)^3 and (h/a)^2 / (1 - K)^2, are below 1e-60).
    EXPECT_NEAR(TwoLayerApparentResistivity({1, lower, 1e40}, 1), 1, 1e-15) << lower;
    EXPECT_NEAR(TwoLayerApparentResistivity({1, lower, 1e-40}, 1), lower, 1e-15 * lower) << lower;
  }
}

// For a << h, with t = a / h and 1 / sqrt(c^2 + x^2) expanded in 1/x,
//   rho_a / rho1 = 1 + (3/4) t^3 Li3(K) - (45/64) t^5 Li5(K) + (315/512) t^7 Li7(K) - ...
TEST(TwoLayerApparentResistivity, CloseSpacingsReadTheUpperSoil) {
  const auto polylog = [](int s, double k) {
    double sum = 0, power = 1;
    for (int n = 1; n < 200; ++n) sum += (power *= k) / std::pow(n, s);
    return sum;
  };
  // Li_s(1) = zeta(s), Li_s(-1) = -(1 - 2^(1-s)) zeta(s); at K = +-(1 - 2e-9) they differ
  // from those by about 2e-9 zeta(s - 1), below the tolerances here.
  const struct {
    double ratio;
    double li3, li5;
  } soils[] = {
      {3, polylog(3, 0.5), polylog(5, 0.5)},
      {1.0 / 3, polylog(3, -0.5), polylog(5, -0.5)},
      {1e9, kZeta3, kZeta5},
      {1e-9, -0.75 * kZeta3, -15.0 / 16 * kZeta5},
  };
  for (const auto& soil : soils) {
    for (const double t : {0.01, 0.05}) {
      const double expected =
          1 + 0.75 * std::pow(t, 3) * soil.li3 - 45.0 / 64 * std::pow(t, 5) * soil.li5;
      const double tolerance = 2 * 315.0 / 512 * std::pow(t, 7) + 1e-15;
      EXPECT_NEAR(Ratio({1, soil.ratio, 1}, t), expected, tolerance)
          << "rho2/rho1 " << soil.ratio << ", a/h " << t;
    }
  }
}

// For a >> h, with b = 2h / a and d(x) = 1/2 - G(x) = (7/16) x^2 - (93/256) x^4
// + (635/2048) x^6 - ..., summing n^2 K^n etc. in closed form:
//   rho_a / rho2 = 1 - (7/4) b^2 K / (1-K)^2 + (93/64) b^4 K (1 + 10K + K^2) / (1-K)^4
//                  - (635/512) b^6 K (1 + 56K + 246K^2 + 56K^3 + K^4) / (1-K)^6 + ...
TEST(TwoLayerApparentResistivity, WideSpacingsReadTheLowerSoil) {
  const struct {
    double ratio;
    double spacing;  // for h = 1
  } soils[] = {
      {3, 1e3},
      {1.0 / 3, 1e3},
      {19, 1e3},
      {1.0 / 19, 1e3},
      // K within 2e-9 of +-1: the first needs b well below 1 - K.
      {1e9, 1e12},
      {1e-9, 1e3},
  };
  for (const auto& soil : soils) {
    const double k = Reflection(soil.ratio);
    const double b = 2 / soil.spacing;
    const double m = 1 - k;
    const double expected = 1 - 1.75 * b * b * k / (m * m) +
                            93.0 / 64 * std::pow(b, 4) * k * (1 + 10 * k + k * k) / std::pow(m, 4);
    const double next = 635.0 / 512 * std::pow(b, 6) *
                        std::fabs(k * (1 + 56 * k + 246 * k * k + 56 * k * k * k + k * k * k * k)) /
                        std::pow(m, 6);
    EXPECT_NEAR(TwoLayerApparentResistivity({1, soil.ratio, 1}, soil.spacing) / soil.ratio,
                expected, 2 * next + 1e-13)
        << "rho2/rho1 " << soil.ratio << ", a/h " << soil.spacing;
  }
}

TEST(TwoLayerApparentResistivity, ASumWorkedByHand) {
  // K = 1/2 (rho2 = 3 rho1), a = h, so 2nh/a = 2n. The terms K^n G(2n), G(x) = 1/sqrt(1+x^2)
  // - 1/sqrt(4+x^2): 0.5 (0.4472136 - 0.3535534) = 0.0468301, 0.25 (0.2425356 - 0.2236068)
  // = 0.0047322, 0.0007856, 0.0001729, 0.0000452, 0.0000132, 0.0000042, 0.0000014, and less
  // than 0.0000008 after; the sum 0.0525857, so rho_a / rho1 = 1 + 4 (0.0525857) = 1.2103427.
  EXPECT_NEAR(Ratio({1, 3, 1}, 1), 1.2103427, 2e-7);
  EXPECT_NEAR(TwoLayerApparentResistivity({40, 120, 2.5}, 2.5), 40 * 1.2103427, 40 * 2e-7);
}

// rho_a / rho1 from the potential of a point source on two-layer ground, a Hankel transform
// (Stefanescu): 1 + 4 int_0^inf theta(s) (J0(s) - J0(2s)) ds, s = lambda a, with
// theta = K e^(-bs) / (1 - K e^(-bs)), b = 2h / a. Taken by 20-point Gauss-Legendre
// quadrature on panels an eighth of a period of J0 wide, halved over and over towards s = 0
// where theta peaks for K near 1, out to where theta is below 1e-17 of its peak.
double HankelRatio(double ratio, double b) {
  constexpr int kPoints = 20;
  static const auto rule = [] {
    std::vector<std::pair<double, double>> nodes;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < kPoints; ++i) {
      double x = std::cos(pi * (i + 0.75) / (kPoints + 0.5)), dp = 1;
      for (int iteration = 0; iteration < 50; ++iteration) {
        double p0 = 1, p1 = x;
        for (int k = 2; k <= kPoints; ++k) {
          const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = kPoints * (x * p1 - p0) / (x * x - 1);
        x -= p1 / dp;
      }
      nodes.push_back({x, 2 / ((1 - x * x) * dp * dp)});
    }
    return nodes;
  }();
  const double k = (ratio - 1) / (ratio + 1);
  const double oneMinusK = 2 / (ratio + 1);
  const auto integrand = [&](double s) {
    const double e = std::exp(-b * s);
    // 1 - K e^(-bs) = (1 - e^(-bs)) + (1 - K) e^(-bs), kept accurate as K -> 1.
    const double theta = k * e / (-std::expm1(-b * s) + oneMinusK * e);
    return theta * (std::cyl_bessel_j(0.0, s) - std::cyl_bessel_j(0.0, 2 * s));
  };
  const auto panel = [&](double from, double to) {
    double sum = 0;
    for (const auto& [x, w] : rule) sum += w * integrand(0.5 * (from + to) + 0.5 * (to - from) * x);
    return 0.5 * (to - from) * sum;
  };
  const double width = std::acos(-1.0) / 4;
  double integral = 0;
  for (int i = 60; i >= 1; --i)
    integral += panel(width * std::ldexp(1, -i), width * std::ldexp(1, 1 - i));
  const double end = (std::log(1 / std::fabs(oneMinusK)) + 40) / b;
  for (double s = width; s < end; s += width) integral += panel(s, s + width);
  return 1 + 4 * integral;
}

TEST(TwoLayerApparentResistivity, AgreesWithTheLayeredEarthIntegral) {
  // Contrasts out to 1e9 either way, spacings from a third of h to thirty times it: the
  // series summed term by term, with its tail in closed form, and near K = -1 from rho2.
  for (const double ratio : {1e9, 1e6, 100.0, 4.0, 0.25, 0.01, 1e-6, 1e-9}) {
    for (const double spacing : {0.3, 1.0, 3.0, 10.0, 30.0}) {
      const double expected = HankelRatio(ratio, 2 / spacing);
      EXPECT_NEAR(Ratio({1, ratio, 1}, spacing), expected, 1e-10 * std::max(1.0, expected))
          << "rho2/rho1 " << ratio << ", a/h " << spacing;
    }
  }
}

TEST(TwoLayerApparentResistivity, ABoundaryThreeSpacingsDownMovesTheReadingAFewPercent) {
  // 4 sum K^n G(6n) at a = h/3: +0.0306486 as K -> 1 and -0.0224841 as K -> -1 (the sum
  // taken by hand to 2e6 terms): the bound the survey fit relies on for deep boundaries.
  EXPECT_NEAR(Ratio({1, 1e9, 3}, 1) - 1, 0.0306486, 1e-6);
  EXPECT_NEAR(Ratio({1, 1e-9, 3}, 1) - 1, -0.0224841, 1e-6);
}

TEST(TwoLayerApparentResistivity, FaultsOnSoilsItCannotRead) {
  const struct {
    const char* name;
    TwoLayerSoil soil;
    double spacing;
  } cases[] = {
      {"zero spacing", {1, 2, 1}, 0},
      {"negative spacing", {1, 2, 1}, -1},
      {"spacing NaN", {1, 2, 1}, kNaN},
      {"infinite spacing", {1, 2, 1}, kInfinity},
      {"upper zero", {0, 2, 1}, 1},
      {"lower negative", {1, -2, 1}, 1},
      {"lower NaN", {1, kNaN, 1}, 1},
      {"depth negative", {1, 2, -1}, 1},
      {"depth NaN in two soils", {1, 2, kNaN}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FaultOf([&] { TwoLayerApparentResistivity(c.soil, c.spacing); }), kInvalidOperation)
        << c.name;
  }
}

// --- The fit of a survey ---

std::vector<double> Geometric(double first, double last, int count) {
  std::vector<double> spacings;
  for (int i = 0; i < count; ++i)
    spacings.push_back(first * std::pow(last / first, static_cast<double>(i) / (count - 1)));
  return spacings;
}

std::vector<double> Readings(const TwoLayerSoil& soil, const std::vector<double>& spacings) {
  std::vector<double> readings;
  for (const double a : spacings) readings.push_back(TwoLayerApparentResistivity(soil, a));
  return readings;
}

// Uniform in [-spread, spread) from the raw 32-bit output, the same on every library.
double Scatter(std::mt19937& generator, double spread) {
  return spread * (2 * (static_cast<double>(generator()) / 4294967296.0) - 1);
}

double RelativeError(double value, double expected) {
  return std::fabs(value / expected - 1);
}

struct Survey {
  const char* name;
  std::vector<double> spacings;
};

const std::vector<Survey>& TypicalSurveys() {
  static const std::vector<Survey> surveys = {
      {"7 spacings 0.5 .. 32 m", {0.5, 1, 2, 4, 8, 16, 32}},
      {"10 spacings over one decade", Geometric(1, 10, 10)},
      {"6 spacings over two decades", Geometric(1, 100, 6)},
  };
  return surveys;
}

// The uniform soil the readings give: the geometric mean, and the rms of the log misfit.
void ExpectUniform(const SurveyFit& fit, const std::vector<double>& readings,
                   const std::string& name) {
  double meanLog = 0;
  for (const double r : readings) meanLog += std::log(r);
  meanLog /= static_cast<double>(readings.size());
  double squares = 0;
  for (const double r : readings) squares += std::pow(100 * (std::log(r) - meanLog), 2);
  EXPECT_TRUE(fit.uniform) << name;
  EXPECT_NEAR(fit.soil.upper, std::exp(meanLog), 1e-12 * std::exp(meanLog)) << name;
  EXPECT_EQ(fit.soil.lower, fit.soil.upper) << name;
  EXPECT_TRUE(std::isnan(fit.soil.depth)) << name;
  EXPECT_NEAR(fit.rmsErrorPct, std::sqrt(squares / static_cast<double>(readings.size())), 1e-9)
      << name;
  EXPECT_EQ(fit.readings, static_cast<int>(readings.size())) << name;
}

TEST(FitTwoLayerSurvey, RecoversTheSoilThatMadeTheReadings) {
  // Contrasts by depths from the smallest spacing to the largest by 3 surveys, each soil
  // fitted from its noise-free readings to 0.1 % in rho1, rho2 and h. A contrast of 0.8 or
  // 1.25 moves the readings by little more than their stated scatter of 3 % once the
  // boundary is deeper than amax / 2, and is uniform there (below).
  const struct {
    double ratio;
    int deepest;  // of the depths j = 0 .. 5, amin (amax / amin)^(j / 5)
  } contrasts[] = {{0.1, 5}, {0.2, 5}, {0.5, 5}, {0.8, 3}, {1.25, 3},
                   {2, 5},   {5, 5},   {10, 5},  {50, 5},  {100, 5}};
  for (const Survey& survey : TypicalSurveys()) {
    const double smallest = survey.spacings.front(), largest = survey.spacings.back();
    for (const auto& contrast : contrasts) {
      for (int j = 0; j <= contrast.deepest; ++j) {
        const TwoLayerSoil soil{120, 120 * contrast.ratio,
                                smallest * std::pow(largest / smallest, j / 5.0)};
        const SurveyFit fit = FitTwoLayerSurvey(survey.spacings, Readings(soil, survey.spacings));
        const std::string name = std::string(survey.name) + ", rho2/rho1 " +
                                 std::to_string(contrast.ratio) + ", h " +
                                 std::to_string(soil.depth);
        EXPECT_FALSE(fit.uniform) << name;
        EXPECT_LT(RelativeError(fit.soil.upper, soil.upper), 1e-3) << name;
        EXPECT_LT(RelativeError(fit.soil.lower, soil.lower), 1e-3) << name;
        EXPECT_LT(RelativeError(fit.soil.depth, soil.depth), 1e-3) << name;
        EXPECT_LT(fit.rmsErrorPct, 1e-6) << name;
        EXPECT_EQ(fit.readings, static_cast<int>(survey.spacings.size())) << name;
      }
    }
  }
}

TEST(FitTwoLayerSurvey, TakesTheReadingsInAnyOrder) {
  const std::vector<double> spacings = {8, 0.5, 32, 2, 16, 1, 4};
  const TwoLayerSoil soil{300, 30, 3};
  const SurveyFit fit = FitTwoLayerSurvey(spacings, Readings(soil, spacings));
  EXPECT_FALSE(fit.uniform);
  EXPECT_LT(RelativeError(fit.soil.upper, 300), 1e-3);
  EXPECT_LT(RelativeError(fit.soil.lower, 30), 1e-3);
  EXPECT_LT(RelativeError(fit.soil.depth, 3), 1e-3);
}

TEST(FitTwoLayerSurvey, WorksInAnyUnitOfLength) {
  // The same survey with every length 1e150 times smaller or larger.
  for (const double scale : {1e-150, 1e150}) {
    std::vector<double> spacings = {0.5, 1, 2, 4, 8, 16, 32};
    for (double& a : spacings) a *= scale;
    const TwoLayerSoil soil{300, 30, 3 * scale};
    const SurveyFit fit = FitTwoLayerSurvey(spacings, Readings(soil, spacings));
    EXPECT_FALSE(fit.uniform) << scale;
    EXPECT_LT(RelativeError(fit.soil.upper, 300), 1e-3) << scale;
    EXPECT_LT(RelativeError(fit.soil.lower, 30), 1e-3) << scale;
    EXPECT_LT(RelativeError(fit.soil.depth, 3 * scale), 1e-3) << scale;
  }
  // Spacings 400 decades apart, their ratio beyond the range of a double.
  const std::vector<double> apart = {1e-200, 1, 1e200}, readings = {100, 100.5, 101};
  ExpectUniform(FitTwoLayerSurvey(apart, readings), readings, "400 decades");
}

TEST(FitTwoLayerSurvey, ThreeReadingsOfALayeredSoil) {
  // Three readings fix three parameters exactly when the contrast shows.
  const std::vector<double> spacings = {1, 4, 16};
  for (const TwoLayerSoil& soil : {TwoLayerSoil{100, 1000, 4}, TwoLayerSoil{100, 10, 4}}) {
    const SurveyFit fit = FitTwoLayerSurvey(spacings, Readings(soil, spacings));
    EXPECT_FALSE(fit.uniform) << soil.lower;
    EXPECT_LT(RelativeError(fit.soil.upper, soil.upper), 1e-3) << soil.lower;
    EXPECT_LT(RelativeError(fit.soil.lower, soil.lower), 1e-3) << soil.lower;
    EXPECT_LT(RelativeError(fit.soil.depth, soil.depth), 1e-3) << soil.lower;
  }
  // A steady rise of 3 % over three readings is within their stated scatter.
  EXPECT_TRUE(FitTwoLayerSurvey(spacings, std::vector<double>{100, 101.5, 103}).uniform);
}

TEST(FitTwoLayerSurvey, NoisyReadingsRecoverTheSoilRoughly) {
  // Readings off by up to +-2 % (a fixed draw). rho1 is set by the closest spacings and moves
  // by about their error; rho2 and h by the readings on the rise or fall, which carry it
  // several times over. The bounds, 10 % for rho1 and 15 % for rho2 and h, are well inside
  // the factor of two or more by which a wrong minimum misses. Boundaries in the middle of
  // the survey, contrasts that the widest spacings see through.
  const std::vector<double> spacings = {0.5, 1, 2, 4, 8, 16, 32};
  std::mt19937 generator(20240611);
  for (const double ratio : {0.1, 0.2, 5.0, 10.0}) {
    for (const double depth : {1.4, 4.0}) {
      const TwoLayerSoil soil{100, 100 * ratio, depth};
      std::vector<double> readings = Readings(soil, spacings);
      double noiseSquares = 0;
      for (double& reading : readings) {
        const double factor = 1 + Scatter(generator, 0.02);
        reading *= factor;
        noiseSquares += std::pow(100 * std::log(factor), 2);
      }
      const SurveyFit fit = FitTwoLayerSurvey(spacings, readings);
      const std::string name =
          "rho2/rho1 " + std::to_string(ratio) + ", h " + std::to_string(depth);
      ASSERT_FALSE(fit.uniform) << name;
      EXPECT_LT(RelativeError(fit.soil.upper, soil.upper), 0.10) << name;
      EXPECT_LT(RelativeError(fit.soil.lower, soil.lower), 0.15) << name;
      EXPECT_LT(RelativeError(fit.soil.depth, soil.depth), 0.15) << name;
      // The soil that made the readings is one the fit could have chosen: the best fit
      // misses them by no more than the noise does.
      EXPECT_LE(fit.rmsErrorPct, std::sqrt(noiseSquares / 7) + 1e-9) << name;
    }
  }
}

TEST(FitTwoLayerSurvey, SearchesPastTheFirstMinimumItFinds) {
  // Readings (to four figures) of a thin resistive skin, 100 ohm-m to 0.206 m over 0.839
  // ohm-m, scattered by up to 1.3 %. The lowest point of the starting grid leads down to a
  // near-uniform soil that misses them by 1.4 % rms; a lower minimum lies elsewhere. Whatever
  // the fit finds can be no worse than the soil that made the readings (which, within the
  // stated scatter of the uniform soil, is not reported).
  const std::vector<double> spacings = {1.644, 2.564, 3.999, 6.238, 9.729,
                                        15.18, 23.67, 36.92, 57.59, 89.82};
  const std::vector<double> readings = {0.8745, 0.8459, 0.8456, 0.8361, 0.8325,
                                        0.8281, 0.8450, 0.8397, 0.8435, 0.8323};
  const TwoLayerSoil maker{100, 0.83909657529, 0.20637856905};
  double squares = 0;
  for (std::size_t i = 0; i < spacings.size(); ++i)
    squares +=
        std::pow(100 * std::log(readings[i] / TwoLayerApparentResistivity(maker, spacings[i])), 2);
  const SurveyFit fit = FitTwoLayerSurvey(spacings, readings);
  EXPECT_TRUE(fit.uniform);
  EXPECT_LE(fit.bestRmsPct, std::sqrt(squares / 10));
}

TEST(FitTwoLayerSurvey, ScatteredReadingsOfOneSoilAreUniform) {
  const std::vector<double> spacings = {0.5, 1, 2, 4, 8, 16, 32};
  // Readings that zigzag by +-2 %: no two-layer curve (which only rises or only falls)
  // follows them.
  const std::vector<double> zigzag = {102, 98, 102, 98, 102, 98, 102};
  ExpectUniform(FitTwoLayerSurvey(spacings, zigzag), zigzag, "zigzag");
  // Readings equal to rounding, ten readings alike, three alike.
  const std::vector<double> alike(7, 86.5);
  ExpectUniform(FitTwoLayerSurvey(spacings, alike), alike, "alike");
  const std::vector<double> three = {40, 40, 40};
  ExpectUniform(FitTwoLayerSurvey(std::vector<double>{1, 2, 4}, three), three, "three alike");
  // Fewer than three different spacings cannot place a boundary.
  const std::vector<double> twoSpacings = {100, 101, 150, 149, 151};
  ExpectUniform(FitTwoLayerSurvey(std::vector<double>{1, 1, 2, 2, 2}, twoSpacings), twoSpacings,
                "two spacings");
}

TEST(FitTwoLayerSurvey, ScatterAloneSeldomPassesForALayer) {
  // 300 surveys of one soil, readings off by up to +-5.2 % (a fixed draw), 3 % rms: the
  // stated scatter. A test at 99 % with the scatter known would take about 1 % of them for
  // layered, and this one takes fewer, the two-layer fit's own misfit often the larger: 3
  // or more would mean a looser test.
  const std::vector<double> spacings = {0.5, 1, 2, 4, 8, 16, 32};
  std::mt19937 generator(7);
  int layered = 0;
  for (int survey = 0; survey < 300; ++survey) {
    std::vector<double> readings;
    for (std::size_t i = 0; i < spacings.size(); ++i)
      readings.push_back(100 * (1 + Scatter(generator, 0.052)));
    const SurveyFit fit = FitTwoLayerSurvey(spacings, readings);
    if (fit.uniform) {
      EXPECT_LT(RelativeError(fit.soil.upper, 100), 0.052);
    } else {
      ++layered;
    }
  }
  EXPECT_LT(layered, 3);
}

TEST(FitTwoLayerSurvey, NoLayerBelowWhatTheSpacingsReach) {
  // A boundary ten times the widest spacing down moves no reading by more than 0.1 %: the
  // fit reports the upper soil, as the geometric mean of readings within that of rho1.
  const std::vector<double> spacings = {0.5, 1, 2, 4, 8, 16, 32};
  for (const double ratio : {0.1, 100.0}) {
    const std::vector<double> readings = Readings({100, 100 * ratio, 320}, spacings);
    const SurveyFit fit = FitTwoLayerSurvey(spacings, readings);
    ExpectUniform(fit, readings, "rho2/rho1 " + std::to_string(ratio));
    EXPECT_LT(RelativeError(fit.soil.upper, 100), 1e-3);
  }
}

TEST(ReadingsShowSecondLayer, TheTwoLayerFitMustGainMoreThanScatterWould) {
  // S_u - S_2 against 2 ln 100 = 9.2103 times the larger of sigma0^2 = 0.03^2 and
  // S_2 / max(1, n - 3), each pair of cases either side of the line by hand:
  // 9.2103 * 0.0009 = 0.0082893, 9.2103 * 0.01 = 0.092103, 9.2103 * 0.002 = 0.018421.
  const struct {
    double uniform, layered;
    std::size_t n;
    bool layers;
  } cases[] = {
      // Three readings through which the two-layer curve passes: the trend against sigma0.
      {0.0083, 0, 3, true},
      {0.0082, 0, 3, false},
      // Three that it misses by more than sigma0: its own misfit is the scale.
      {0.103, 0.01, 3, true},
      {0.101, 0.01, 3, false},
      // Four readings: S_2 over n - 3 = 1 degree of freedom.
      {0.1025, 0.01, 4, true},
      {0.1015, 0.01, 4, false},
      // Five: S_2 / 2.
      {0.0225, 0.004, 5, true},
      {0.0223, 0.004, 5, false},
      // Ten, one well fitted (S_2 / 7 below sigma0^2) and one that is not.
      {0.0091, 0.0007, 10, true},
      {0.0089, 0.0007, 10, false},
      {0.163, 0.07, 10, true},
      {0.161, 0.07, 10, false},
      // Four readings of the rise from 107 to 382 ohm-m (ln-scale sums of squares of that
      // survey): layers, where an F-test of 2 and 1 degrees of freedom would ask S_u / S_2
      // to exceed 10 000.
      {0.92108, 0.0010715, 4, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadingsShowSecondLayer(c.uniform, c.layered, c.n), c.layers)
        << "S_u " << c.uniform << ", S_2 " << c.layered << ", n " << c.n;
}

TEST(FitTwoLayerSurvey, AContrastWithinTheStatedScatterIsUniform) {
  // rho2 / rho1 = 1.05 or 0.95 moves noise-free readings by less than 5 %, the sum of their
  // squares about the mean below 7 (0.05 / 2)^2 = 0.0044: within the 9.21 sigma0^2 = 0.0083
  // that scatter of 3 % could give, at any depth.
  const std::vector<double> spacings = {0.5, 1, 2, 4, 8, 16, 32};
  for (const double ratio : {0.95, 1.05}) {
    for (const double depth : {0.5, 4.0, 32.0}) {
      const std::vector<double> readings = Readings({100, 100 * ratio, depth}, spacings);
      ExpectUniform(FitTwoLayerSurvey(spacings, readings), readings,
                    std::to_string(ratio) + ", h " + std::to_string(depth));
    }
  }
}

TEST(FitTwoLayerSurvey, SaysWhichFittedValuesLieOnTheSearchBounds) {
  const std::vector<double> five = {1, 2, 4, 8, 16};
  const std::vector<double> six = {5, 10, 20, 40, 80, 160};
  // Three readings at 1 and at 16 m apiece and one at 4 m, the wide ones 3 % up: no boundary
  // shallower than 3 amax = 48 m rises by 3 % between 4 and 16 m alone.
  std::vector<double> repeated(30, 1.0), deepReadings(30, 100.0);
  repeated.push_back(4);
  deepReadings.push_back(100);
  repeated.insert(repeated.end(), 30, 16.0);
  deepReadings.insert(deepReadings.end(), 30, 103.0);
  const struct {
    const char* name;
    std::vector<double> spacings, readings;
    bool ratio, shallowest, deepest;
  } cases[] = {
      // Bedrock (rho2 / rho1 = 1e9) 8 m down: readings that never level off. A conducting
      // base read to five figures ends the fit short of the limit, within a decade of it.
      {"insulating base", five, Readings({100, 1e11, 8}, five), true, false, false},
      {"conducting base", five, Readings({100, 1e-7, 8}, five), true, false, false},
      {"conducting base to five figures",
       five,
       {99.87, 99.007, 93.294, 68.331, 22.9},
       true,
       false,
       false},
      // A resistive base under a skin 0.3 m thick, read from 5 m: the fit stops at 0.5 m.
      {"thin skin", six, Readings({200, 2000, 0.3}, six), false, true, false},
      {"deep boundary", repeated, deepReadings, false, false, true},
      {"within reach", five, Readings({100, 1000, 4}, five), false, false, false},
  };
  for (const auto& c : cases) {
    const SurveyFit fit = FitTwoLayerSurvey(c.spacings, c.readings);
    ASSERT_FALSE(fit.uniform) << c.name;
    EXPECT_EQ(fit.ratioAtLimit, c.ratio) << c.name;
    EXPECT_EQ(fit.depthAtShallowest, c.shallowest) << c.name;
    EXPECT_EQ(fit.depthAtDeepest, c.deepest) << c.name;
    const double smallest = *std::min_element(c.spacings.begin(), c.spacings.end());
    const double largest = *std::max_element(c.spacings.begin(), c.spacings.end());
    // A depth on a bound is the bound itself; a skin that thin leaves the readings to fix
    // rho2, and only a blend of rho1 and h.
    const double logRatio = std::fabs(std::log(fit.soil.lower / fit.soil.upper));
    EXPECT_EQ(logRatio >= std::log(1e5), c.ratio) << c.name;
    if (c.shallowest) {
      EXPECT_NEAR(fit.soil.depth, smallest / 10, 1e-12) << c.name;
      EXPECT_LT(RelativeError(fit.soil.lower, 2000), 0.01) << c.name;
    }
    if (c.deepest) {
      EXPECT_NEAR(fit.soil.depth, 3 * largest, 1e-12) << c.name;
    }
  }
}

TEST(FitTwoLayerSurvey, SaysWhenTheReadingsFitNeitherModel) {
  // Readings that zigzag by a factor of two or more, which no soil reads; readings a few
  // percent apart, which one soil or two layers follow.
  const std::vector<double> spacings = {1, 2, 4, 8, 16};
  const struct {
    const char* name;
    std::vector<double> readings;
    bool neither;
  } cases[] = {
      {"zigzag by 2", {100, 200, 100, 200, 100}, true},
      {"one reading off by 3", {100, 100, 300, 100, 100}, true},
      {"scattered by 3 %", {100, 103, 97, 102, 98}, false},
      {"layered", Readings({100, 1000, 4}, spacings), false},
  };
  for (const auto& c : cases) {
    const SurveyFit fit = FitTwoLayerSurvey(spacings, c.readings);
    EXPECT_EQ(fit.fitsNeither, c.neither) << c.name;
    EXPECT_LE(fit.bestRmsPct, fit.rmsErrorPct) << c.name;
    EXPECT_EQ(fit.fitsNeither, fit.bestRmsPct > 15) << c.name;
  }
  // Where the two-layer fit is not tried (two spacings), the uniform soil's error counts.
  const std::vector<double> twoSpacings = {1, 1, 2, 2, 2}, apart = {50, 200, 50, 200, 100};
  const SurveyFit fit = FitTwoLayerSurvey(twoSpacings, apart);
  EXPECT_TRUE(fit.uniform);
  EXPECT_EQ(fit.bestRmsPct, fit.rmsErrorPct);
  EXPECT_TRUE(fit.fitsNeither);
}

TEST(FitTwoLayerSurvey, FaultsOnReadingsItCannotFit) {
  using Values = std::vector<double>;
  const struct {
    const char* name;
    Values spacings, apparent;
  } cases[] = {
      {"none", {}, {}},
      {"two readings", {1, 2}, {100, 120}},
      {"unequal counts", {1, 2, 4}, {100, 120}},
      {"zero spacing", {0, 2, 4}, {100, 120, 130}},
      {"negative spacing", {1, -2, 4}, {100, 120, 130}},
      {"zero reading", {1, 2, 4}, {100, 0, 130}},
      {"negative reading", {1, 2, 4}, {100, 120, -130}},
      {"reading NaN", {1, 2, 4}, {100, kNaN, 130}},
      {"infinite spacing", {1, 2, kInfinity}, {100, 120, 130}},
      {"infinite reading", {1, 2, 4}, {kInfinity, 120, 130}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FaultOf([&] { FitTwoLayerSurvey(c.spacings, c.apparent); }), kInvalidOperation)
        << c.name;
}

}  // namespace
