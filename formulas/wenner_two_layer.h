// A Wenner survey over soil in two layers: the apparent resistivity each pin spacing reads,
// and the two-layer soil fitted to a set of readings.
//
// Four pins a metres apart over an upper layer rho1 to depth h and rho2 below read (E. D.
// Sunde, "Earth Conduction Effects in Transmission Systems", Van Nostrand 1949; the form
// quoted in IEEE Std 81-2012, "IEEE Guide for Measuring Earth Resistivity, Ground Impedance,
// and Earth Surface Potentials of a Grounding System"):
//
//   rho_a(a) = rho1 [1 + 4 sum_{n>=1} K^n (1 / sqrt(1 + (2nh/a)^2) - 1 / sqrt(4 + (2nh/a)^2))]
//
// with K = (rho2 - rho1) / (rho2 + rho1). Close pins read rho1 (a -> 0), wide ones rho2
// (a -> infinity). For a >> h and |K| not near 1,
//
//   rho_a = rho2 (1 - 7 (h/a)^2 K / (1 - K)^2 + ...),
//
// and for a << h, rho_a = rho1 (1 + (3/4) (a/h)^3 Li3(K) + ...), Li3 the trilogarithm.
#pragma once

#include <span>

#include "formulas/two_layer_soil.h"

// rho_a in ohm-metres for pins `spacing` metres apart.
//
// K = 0 (rho1 = rho2) gives rho1 without looking at the depth, which may then be anything,
// NaN included (the form a uniform SurveyFit takes). Depth 0 puts the lower soil at the
// surface and gives rho2, the limit of the series as h -> 0; an infinite depth gives rho1.
//
// The terms fall as K^n (3/16) (a / (nh))^3. When |K| <= e^(-1/16) (rho2 / rho1 within
// 0.031 .. 32) they are added until what is left is below 1e-15 of the sum, some 650 terms
// at most; closer to |K| = 1 the first 64 are added and the rest summed in closed form
// (Euler-Maclaurin for K > 0, Boole's alternating form for K < 0), so that the work stays the
// same, about a microsecond, however close |K| comes to 1: rho2 / rho1 = 1e9 or 1e-9 and
// beyond. The result is good to about 1e-14 of itself, except where a lower layer much more
// conductive than the upper (rho2 / rho1 below about 0.01) is read at spacings from 2h to
// 64h, rho_a well below rho1: there the error is a few times 1e-15 of rho1 (some 1e-6 of
// rho_a at rho2 / rho1 = 1e-9).
//
// A spacing that is not positive and finite, a resistivity that is not, or (when rho1 !=
// rho2) a depth that is negative or NaN raises kInvalidOperation; a result beyond range
// raises kOutOfRange.
double TwoLayerApparentResistivity(const TwoLayerSoil& soil, double spacing);

struct SurveyFit {
  // The soil fitted; when uniform, upper == lower and the depth is NaN.
  TwoLayerSoil soil;
  // The readings show no second layer that they can place (the criterion below).
  bool uniform = false;
  // sqrt((1/n) sum_i (100 (ln rho_a,fitted(a_i) - ln rho_a,measured,i))^2): the root mean
  // square over the n readings of the misfit in percent on the log scale (close to the
  // percentage error for misfits of a few percent), of the soil reported.
  double rmsErrorPct = 0;
  int readings = 0;  // n
};

// The two-layer soil that best fits Wenner readings: spacings in metres, apparent
// resistivities rho_a,i in ohm-metres, at least three of each, as many of one as of the
// other, every one positive and finite; otherwise kInvalidOperation. The readings may come
// in any order and a spacing may repeat. The fitted curve at any spacing a is
// TwoLayerApparentResistivity(fit.soil, a).
//
// The fit. The readings are fitted on a logarithmic scale: the fit makes the sum of squares
// S = sum_i (ln rho_a(a_i) - ln rho_a,measured,i)^2 least, so that each reading counts by its
// percentage error whatever its size. The parameters are ln rho1, ln(rho2 / rho1) and ln h.
// For any contrast and depth the best rho1 follows at once (its logarithm is the mean of
// ln rho_a,measured,i - ln(rho_a(a_i) / rho1)), so the search is over the other two alone.
// It starts from a grid of 98 points: 14 contrasts, rho2 / rho1 = 10^(+-1/8), 10^(+-1/4),
// 10^(+-1/2), 10^(+-1), 10^(+-3/2), 10^(+-2) and 10^(+-3), by 7 depths spaced evenly on a log
// scale from amin (amax / amin)^(-1/4) to amax (amax / amin)^(1/4), amin and amax the
// smallest and largest spacings, each point with its best rho1. The points lower than all
// their neighbours on the grid, up to four, lowest first, are each refined by the
// Levenberg-Marquardt method (Marquardt's scaling, Nielsen's rule for the damping, the full
// Newton matrix of second derivatives where it is positive definite, derivatives by central
// differences) within bounds: rho2 / rho1 from 1e-6 to 1e6, h from amin / 10 to 3 amax. The
// lowest start is followed until it converges, the others for 40 iterations and on only if
// by then they are below the best so far; the lowest result is kept. A start that matches the
// readings exactly (1e-12 rms on the log scale) ends the search.
//
// Uniform or layered. The fit reports a uniform soil, both resistivities the geometric mean
// of the readings (the uniform soil that fits them best on the log scale) and the depth
// NaN, unless all of these hold:
//   - the readings were taken at three or more different spacings and differ by more than
//     1e-9 rms on the log scale (more than rounding);
//   - with four or more readings, the two-layer fit passes an F-test against the uniform
//     soil at 99 %: F = ((S_u - S_2) / 2) / (S_2 / (n - 3)) beyond its 99 % point for 2 and
//     v = n - 3 degrees of freedom, (v / 2) (100^(2/v) - 1); the same as S_u / S_2 >
//     100^(2/v), a factor of 10 000 for 4 readings, 10 for 7 and 3.7 for 10. (The test is
//     approximate, the uniform soil being the limit K -> 0 where h means nothing; readings of
//     a uniform soil scattered by +-2 % pass it about once in a hundred surveys or less);
//   - with exactly three readings, which a two-layer curve can nearly always pass through,
//     the uniform soil misses them by more than 2 % rms and the two-layer fit lowers the sum
//     of squares at least tenfold;
//   - |K| > 1e-6;
//   - the fit does not end on the deepest boundary the search looks at, 3 amax. A boundary
//     that deep changes no reading by more than about 3 % (at a = amax, 4 sum K^n
//     (1 / sqrt(1 + 36 n^2) - 1 / sqrt(4 + 36 n^2)), +3.1 % as K -> 1, -2.2 % as K -> -1),
//     which the readings cannot tell from scatter: they see the upper soil only, and the
//     geometric mean reported is within those few percent of rho1.
// Noise-free readings of a soil with 0.1 <= rho2 / rho1 <= 100 and h between amin and amax
// always pass. A boundary shallower than amin is reported as fitted; one at amin / 10, the
// shallowest the search looks, stands for any shallower, the readings then fixing only a
// combination of rho1 and h (the conductance h / rho1 of a conductive top layer).
//
// A fit whose best start did not converge in 300 iterations raises kNotConverged. A fit of
// ten readings takes a few milliseconds.
SurveyFit FitTwoLayerSurvey(std::span<const double> spacings, std::span<const double> apparent);
