/*
 * Reduces one traverse to the 61.8 % reading, the slope method's figure and the plateau spread,
 * then suggests a distance for the current probe. AnalyseTraverse checks the readings first,
 * because ReadingAt and the interpolation rely on a non-empty, strictly rising list. Results stay
 * empty where the readings do not reach, and SuggestedCurrentDistance works from those results
 * alone, with the same current distance.
 */
#include "formulas/fall_of_potential.h"

#include <algorithm>
#include <cstddef>

#include "formulas/checked_math.h"

namespace {

// Mu rises from 0 at a = kNearestCentre; beyond a = kFarthestCentre it is 2 to within
// rounding, and no a is found.
constexpr double kNearestCentre = -0.2;
// CentreOffset doubles its upper bound from 1, so this stops it at 2^40, about 1.1e12.
constexpr double kFarthestCentre = 1e12;
// The current probe far enough for mu = 1.0: the centre at most a fifth of C behind.
constexpr double kCentreFraction = 0.2;
constexpr double kFartherWhenUnknown = 2;

// r0 + (r1 - r0) (x - d0) / (d1 - d0)
double Interpolated(double d0, double r0, double d1, double r1, double x) {
  return Add(r0, Divide(Multiply(Subtract(r1, r0), Subtract(x, d0)), Subtract(d1, d0)));
}

struct Spread {
  double low = 0, high = 0, sum = 0;
  int count = 0;
  // The first value sets both bounds; otherwise the initial zeros would count as a reading.
  void Include(double value) {
    low = count == 0 ? value : std::min(low, value);
    high = count == 0 ? value : std::max(high, value);
    sum = Add(sum, value);
    ++count;
  }
};

// 100 (max - min) / mean over the plateau's readings and its two ends.
std::optional<double> PlateauPct(const Traverse& traverse) {
  const double from = Multiply(kPlateauFrom, traverse.currentDistance);
  const double to = Multiply(kPlateauTo, traverse.currentDistance);
  const std::optional<double> first = ReadingAt(traverse, from);
  const std::optional<double> last = ReadingAt(traverse, to);
  if (!first || !last) return std::nullopt;
  Spread spread;
  spread.Include(*first);
  // Strict comparisons, since both ends are included separately and a reading there would count
  // twice in the mean.
  for (std::size_t i = 0; i < traverse.distances.size(); ++i)
    if (traverse.distances[i] > from && traverse.distances[i] < to)
      spread.Include(traverse.resistances[i]);
  spread.Include(*last);
  const double mean = Divide(spread.sum, spread.count);
  // With C = 100 m and 9, 10 and 10.5 ohms at 40, 60 and 80 m, the ends read 9.5 and 10.25; 0.75
  // over the mean 9.917 is 7.56 %.
  return Divide(Multiply(100, Subtract(spread.high, spread.low)), mean);
}

// Mu from the readings at 0.2 C, 0.4 C and 0.6 C, and what it gives.
void SlopeMethod(const Traverse& traverse, FallOfPotential* found) {
  std::optional<double> readings[3];
  for (int i = 0; i < 3; ++i)
    readings[i] = ReadingAt(traverse, Multiply(kSlopeRatios[i], traverse.currentDistance));
  if (!readings[0] || !readings[1] || !readings[2]) {
    found->slope = SlopeOutcome::kShortTraverse;
    return;
  }
  const double rise = Subtract(*readings[1], *readings[0]);
  // Leaves before the division below, which a zero rise would make fault.
  if (!(rise > 0)) {
    found->slope = SlopeOutcome::kNotRising;
    return;
  }
  const double mu = Divide(Subtract(*readings[2], *readings[1]), rise);
  // Stored before the table check, because SuggestedCurrentDistance needs the centre when mu lies
  // above the table.
  found->mu = mu;
  found->centreOffset = CentreOffset(mu);
  if (mu < kLowestSlopeRatio || mu > kHighestSlopeRatio) {
    found->slope = mu < kLowestSlopeRatio ? SlopeOutcome::kBelowTable : SlopeOutcome::kAboveTable;
    return;
  }
  // The table lies inside 0 < mu < 2, so the centre has a value here. For mu = 1, a = 0.2 and pT =
  // 0.618 - 0.2 * 0.382 = 0.5416.
  found->probeRatio = TrueProbeRatio(*found->centreOffset);
  found->slopeOhm = ReadingAt(traverse, Multiply(*found->probeRatio, traverse.currentDistance));
  found->slope = found->slopeOhm ? SlopeOutcome::kFound : SlopeOutcome::kBeyondReadings;
}

}  // namespace

std::optional<double> ReadingAt(const Traverse& traverse, double distance) {
  const std::span<const double> d = traverse.distances, r = traverse.resistances;
  const double tolerance = Multiply(kReadingTolerance, traverse.currentDistance);
  if (distance < d.front()) {
    if (Subtract(d.front(), distance) > tolerance) return std::nullopt;
    return r.front();
  }
  // The first reading at or beyond the distance; the end of the list means it lies past the last
  // one.
  const std::size_t above =
      static_cast<std::size_t>(std::lower_bound(d.begin(), d.end(), distance) - d.begin());
  if (above == d.size())
    return Subtract(distance, d.back()) > tolerance ? std::nullopt : std::optional(r.back());
  // An exact match returns the reading itself, and the check for 0 keeps above - 1 a valid index.
  if (d[above] == distance || above == 0) return r[above];
  return Interpolated(d[above - 1], r[above - 1], d[above], r[above], distance);
}

double HemisphereSlopeRatio(double a) {
  // 2 (5a + 1) (25a^2 + 25a + 12) / ((5a + 3) (25a^2 + 15a + 14))
  const double fiveA = Multiply(5, a);
  const double aa = Multiply(a, a);
  const double top =
      Multiply(Multiply(2, Add(fiveA, 1)), Add(Add(Multiply(25, aa), Multiply(25, a)), 12));
  // Positive for a > -0.2, so the division cannot meet zero. At a = 0.2 top and bottom are both
  // 72, giving mu = 1.
  const double bottom = Multiply(Add(fiveA, 3), Add(Add(Multiply(25, aa), Multiply(15, a)), 14));
  return Divide(top, bottom);
}

std::optional<double> CentreOffset(double mu) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(mu > 0 && mu < 2)) return std::nullopt;
  double low = kNearestCentre, high = 1;
  // Widens the bracket until mu(low) < mu <= mu(high). For mu = 1.8, a = 1 gives 1.722 and a = 2
  // gives 1.904, so the search starts from 1 to 2.
  while (HemisphereSlopeRatio(high) < mu) {
    low = high;
    high = Multiply(2, high);
    if (high > kFarthestCentre) return std::nullopt;
  }
  for (;;) {
    const double middle = Add(low, Divide(Subtract(high, low), 2));
    // Once no double lies between the bounds, the midpoint rounds onto one of them; this is the
    // loop's only exit.
    if (middle <= low || middle >= high) break;
    if (HemisphereSlopeRatio(middle) < mu)
      low = middle;
    else
      high = middle;
  }
  // low and high are neighbours now; the one whose mu is nearer.
  if (low == kNearestCentre) return high;
  // The bracket keeps both misses from being negative; a tie goes to high.
  const double lowMiss = Subtract(mu, HemisphereSlopeRatio(low));
  const double highMiss = Subtract(HemisphereSlopeRatio(high), mu);
  return lowMiss < highMiss ? low : high;
}

// Falls in a straight line as a grows and reaches zero at about a = 1.618, beyond which no probe
// position on the line fits.
double TrueProbeRatio(double a) {
  // (sqrt 5 - 1) / 2 - a (3 - sqrt 5) / 2, with (3 - sqrt 5) / 2 = 1 - (sqrt 5 - 1) / 2
  return Subtract(kRuleRatio, Multiply(a, Subtract(1, kRuleRatio)));
}

FallOfPotential AnalyseTraverse(const Traverse& traverse) {
  const std::span<const double> d = traverse.distances;
  // The size test comes first so that front and back are never called on an empty list. is_sorted
  // accepts equal neighbours, which would make Interpolated divide by zero, so adjacent_find
  // rejects them.
  if (d.size() < 3 || traverse.resistances.size() != d.size() ||
      !std::is_sorted(d.begin(), d.end()) || std::adjacent_find(d.begin(), d.end()) != d.end() ||
      !(d.front() > 0) || !(d.back() < traverse.currentDistance))
    InvalidOperation();
  FallOfPotential found;
  found.ruleOhm = ReadingAt(traverse, Multiply(kRuleRatio, traverse.currentDistance));
  SlopeMethod(traverse, &found);
  found.plateauPct = PlateauPct(traverse);
  return found;
}

std::optional<double> SuggestedCurrentDistance(const FallOfPotential& found,
                                               double currentDistance) {
  std::optional<double> farthest;
  const auto consider = [&](double distance) {
    if (!farthest || distance > *farthest) farthest = distance;
  };
  // A spread of 15 % at C = 100 m asks for 150 m; exactly 10 % asks for nothing.
  if (found.plateauPct && *found.plateauPct > kFlatPlateauPct)
    consider(Multiply(currentDistance, Divide(*found.plateauPct, kFlatPlateauPct)));
  if (found.slope == SlopeOutcome::kAboveTable) {
    // With C = 100 m, a = 1 gives 100 / 0.2 = 500 m, while a = 1.8 puts pT below zero and gives
    // 200 m.
    const bool placed = found.centreOffset && TrueProbeRatio(*found.centreOffset) > 0;
    consider(placed ? Divide(Multiply(*found.centreOffset, currentDistance), kCentreFraction)
                    : Multiply(kFartherWhenUnknown, currentDistance));
  }
  return farthest;
}
