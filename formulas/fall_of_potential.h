// The fall-of-potential test of an earth electrode (IEEE Std 81-2012, "IEEE Guide for
// Measuring Earth Resistivity, Ground Impedance, and Earth Surface Potentials of a
// Grounding System", the fall-of-potential method). Current flows between the electrode and
// a current probe C metres away; a potential probe walked out along the line between them
// reads the resistance R at each distance P from the origin of the traverse.
//
// For a hemisphere of resistance Rt whose electrical centre lies X = a C behind the origin
// (a = 0: the traverse starts at the centre), at p = P / C
//
//   R(p) = Rt - (rho / 2 pi C) [1/(p + a) - 1/(1 - p) + 1/(1 + a)].
//
// The 61.8 % rule. With a = 0 the bracket is zero where 1/p - 1/(1 - p) = -1, at
// p = (sqrt 5 - 1) / 2 = 0.6180: there the reading is Rt.
//
// Tagg's slope method (G. F. Tagg, "Measurement of the resistance of an earth-electrode
// system covering a large area", Proc. IEE 116(3), 1969, and Proc. IEE 117, 1970): the
// readings R1, R2, R3 at p = 0.2, 0.4, 0.6 give, with g(p, a) = 1/(p + a) - 1/(1 - p),
//
//   mu = (R3 - R2) / (R2 - R1) = [g(0.4, a) - g(0.6, a)] / [g(0.2, a) - g(0.4, a)]
//      = 2 (5a + 1) (25a^2 + 25a + 12) / ((5a + 3) (25a^2 + 15a + 14)),
//
// free of rho and Rt. Its derivative, 60 (250a^3 + 525a^2 + 300a + 73) over a square, is
// positive for a > -0.2, so mu rises from 0 there through 4/7 at a = 0 towards 2 as a grows:
// each mu in (0, 2) gives one a. The reading is Rt where g(pT, a) = -1/(1 + a); clearing the
// fractions leaves pT^2 + (1 + 3a) pT - (1 + a - a^2) = 0, whose discriminant is
// 5 (1 + a)^2, so
//
//   pT = (sqrt 5 - 1) / 2 - a (3 - sqrt 5) / 2,
//
// the 61.8 % rule at a = 0. Tagg's table runs from mu = 0.40 (pT = 0.6433) to mu = 1.59
// (pT = 0.3405); the method is used within it.
#pragma once

#include <optional>
#include <span>

// (sqrt 5 - 1) / 2, the 61.8 % of the rule.
inline constexpr double kRuleRatio = 0.6180339887498949;
// The readings the slope method takes, as fractions of C.
inline constexpr double kSlopeRatios[3] = {0.2, 0.4, 0.6};
// Tagg's table of pT against mu covers these.
inline constexpr double kLowestSlopeRatio = 0.40;
inline constexpr double kHighestSlopeRatio = 1.59;
// The plateau is looked for from 0.5 C to 0.7 C; a flat part spreads no more than this.
inline constexpr double kPlateauFrom = 0.5;
inline constexpr double kPlateauTo = 0.7;
inline constexpr double kFlatPlateauPct = 10;
// A point this near the first or the last reading, as a fraction of C, is taken as there:
// a reading typed at 0.6 C, in feet, must not fall short of 0.6 C by rounding.
inline constexpr double kReadingTolerance = 1e-9;

// The readings along one traverse.
struct Traverse {
  std::span<const double> distances;    // metres, rising, each above 0 and below C
  std::span<const double> resistances;  // ohms, one for each distance
  double currentDistance = 0;           // C, metres
};

// The reading at `distance`, interpolated linearly between the readings on either side;
// none outside the readings, of which there must be one at least.
std::optional<double> ReadingAt(const Traverse& traverse, double distance);

// mu for a hemisphere whose centre is a C behind the origin, a > -0.2.
double HemisphereSlopeRatio(double a);

// The a whose mu this is, by bisection to the last bit; none unless 0 < mu < 2.
std::optional<double> CentreOffset(double mu);

// pT = P / C where a hemisphere whose centre is a C behind the origin reads Rt.
double TrueProbeRatio(double a);

enum class SlopeOutcome {
  kFound,           // slope_ohm and pT
  kShortTraverse,   // the readings do not reach from 0.2 C to 0.6 C
  kNotRising,       // R2 - R1 <= 0: mu means nothing
  kBelowTable,      // mu < 0.40
  kAboveTable,      // mu > 1.59
  kBeyondReadings,  // pT found, but no reading reaches pT C
};

struct FallOfPotential {
  std::optional<double> ruleOhm;       // the reading at 0.618 C
  std::optional<double> mu;            // (R3 - R2) / (R2 - R1)
  std::optional<double> centreOffset;  // a, wherever mu gives one
  std::optional<double> probeRatio;    // pT, within Tagg's table
  std::optional<double> slopeOhm;      // the reading at pT C
  SlopeOutcome slope = SlopeOutcome::kShortTraverse;
  // (max - min) / mean, in per cent, of the readings between 0.5 C and 0.7 C and of those
  // interpolated at both ends; none unless the readings reach from 0.5 C to 0.7 C.
  std::optional<double> plateauPct;
};

// Both methods and the plateau for a traverse of at least three readings at rising
// distances; others raise kInvalidOperation.
FallOfPotential AnalyseTraverse(const Traverse& traverse);

// Where the current probe should go for readings the methods can use, in metres; none when
// nothing shows it too close. Readings too steep for a plateau: the spread of a compact
// electrode's readings falls about as 1/C, so C plateau / 10 %. Mu above the table: the
// centre a C behind the origin should be no more than C / 5 away (mu = 1.0, well inside),
// so 5 a C, where mu gives a and pT > 0, else twice C. The largest of those that apply.
std::optional<double> SuggestedCurrentDistance(const FallOfPotential& found,
                                               double currentDistance);
