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

#include <cstddef>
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

// The scatter the choice between one layer and two takes the readings to have, 3 % rms on
// the log scale (sigma0 = 0.03): about what repeated Wenner readings at one spacing show.
inline constexpr double kStatedScatter = 0.03;
// Readings that even the better fit misses by more than this, in percent rms on the log
// scale (five times the stated scatter), fit neither one soil nor two layers.
inline constexpr double kMostPlausibleRmsPct = 15;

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
  // The same of the best fit tried, the two-layer one's when it was tried: above
  // kMostPlausibleRmsPct, the readings fit neither model (fitsNeither).
  double bestRmsPct = 0;
  bool fitsNeither = false;
  // Of a two-layer soil reported, the fitted values on the bounds of the search, which the
  // readings do not fix: rho2 / rho1 within a decade of 1e-6 or 1e6, h at amin / 10 or at
  // 3 amax.
  bool ratioAtLimit = false;
  bool depthAtShallowest = false;
  bool depthAtDeepest = false;
};

// The choice between one layer and two for n readings whose uniform soil leaves the sum of
// squares S_u and whose two-layer fit leaves S_2 (both of the log misfits): true when the
// two-layer fit lowers it by more than scatter would once in a hundred surveys,
//
//   S_u - S_2 > 2 ln(100) sigma^2,  sigma^2 = max(sigma0^2, S_2 / max(1, n - 3)),
//
// sigma0 the stated scatter (kStatedScatter). For readings that scatter by sigma0 about
// one soil, S_u - S_2 is about sigma0^2 times a chi-square of two degrees of freedom, whose
// 99 % point is 2 ln 100 = 9.21. The scatter the two-layer fit itself leaves, when larger,
// takes the place of sigma0: readings that no two-layer curve follows are not taken for
// layers because one curve follows them a little better than a constant. With three
// readings, through which a two-layer curve passes exactly when they rise or fall
// steadily, the rule is a trend test: a steady trend whose sum of squares about the mean
// exceeds 9.21 sigma0^2 (a rise or fall of more than about 14 % from the first reading to
// the last) means layers.
bool ReadingsShowSecondLayer(double uniformSquares, double layeredSquares, std::size_t n);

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
//   - ReadingsShowSecondLayer(S_u, S_2, n);
//   - |K| > 1e-6.
// Noise-free readings of a soil with rho2 / rho1 from 0.1 to 0.5 or from 2 to 100 and h
// between amin and amax pass in surveys of six to ten readings over one or two decades; a
// smaller contrast, where it moves the readings by more than the stated scatter allows for.
// Of surveys of three to five readings (1, 4, 16; 1, 2, 4, 8; 1, 2, 4, 8, 16) scattered by
// 3 % rms, those of one soil stay uniform in 99.3 to 99.8 %, and those of soils with |K|
// of 0.5 or 0.9 are fitted as layers in all when h is amin to amax (amin / amax)^(1/4), in
// 92 to 96 % when h is amax (for each size, 400 surveys of one soil and 6400 of layered
// ones). At 5 %: 89 to 94 % uniform, 99.3 % or more and 71 to 88 % layered.
//
// A fitted value on a bound of the search is one the readings do not fix, and the fit says
// so (ratioAtLimit, depthAtShallowest, depthAtDeepest). rho2 within a decade of a limit
// (beyond 1e5 rho1 or below 1e-5 rho1): the readings still rise or fall at the widest
// spacing as a contrast that extreme would, the lower layer deeper than the survey reaches,
// and tell only that rho2 is far above or below rho1. h at
// amin / 10: a boundary that shallow stands for any shallower, the readings then fixing
// only a combination of rho1 and h (the conductance h / rho1 of a conductive top layer). h
// at 3 amax: a boundary that deep changes no reading by more than about 3 % (at a = amax,
// 4 sum K^n (1 / sqrt(1 + 36 n^2) - 1 / sqrt(4 + 36 n^2)), +3.1 % as K -> 1, -2.2 % as
// K -> -1), so the readings cannot tell it from any deeper.
//
// A fit whose best start did not converge in 300 iterations raises kNotConverged. A fit of
// ten readings takes a few milliseconds.
SurveyFit FitTwoLayerSurvey(std::span<const double> spacings, std::span<const double> apparent);
