// The potential in soil of two layers of a point source of current, by images: rho1 from
// the surface (z = 0, z measured downwards) to the boundary at z = h, rho2 below it, and
// K = (rho2 - rho1) / (rho2 + rho1). For unit current at depth z' and a point at depth z,
// horizontal distance r away, with D(c) = sqrt(r^2 + c^2), the potential is
// (E. D. Sunde, "Earth Conduction Effects in Transmission Systems", 1949, ch. 2; G. F. Tagg,
// "Earth Resistances", 1964, ch. 4):
//
//   both in the upper layer:
//     V = rho1 / (4 pi) * [1 / D(z - z') + 1 / D(z + z')
//           + sum_{n>=1} K^n (1 / D(z - z' + 2nh) + 1 / D(z - z' - 2nh)
//                             + 1 / D(z + z' + 2nh) + 1 / D(z + z' - 2nh))]
//   source in the upper layer, point in the lower (and, the same by reciprocity, the
//   other way about, with rho1 (1 + K) = rho2 (1 - K)):
//     V = rho1 (1 + K) / (4 pi) * sum_{n>=0} K^n (1 / D(z - z' + 2nh) + 1 / D(z + z' + 2nh))
//   both in the lower layer:
//     V = rho2 / (4 pi) * [1 / D(z - z') - K / D(z + z' - 2h)
//           + (1 - K^2) sum_{n>=0} K^n / D(z + z' + 2nh)]
//
// Each term is the potential of an image of the source at depth sign * z' + offset, so a
// line source along z or along a horizontal line has line-source images too.
#pragma once

#include <vector>

#include "formulas/image_tail.h"

enum class SoilLayer { kUpper, kLower };

// The soil as the series uses it; the layers' resistivities are positive and h > 0. Soil of
// one resistivity (K = 0) has h infinite: no boundary to split a conductor at.
struct ImageSoil {
  double upper = 0;  // rho1
  double lower = 0;  // rho2
  double k = 0;      // K
  double depth = 0;  // h
};

// One term: weight / D(z - (sign * z' + offset)).
struct ImageTerm {
  double weight;
  int sign;
  double offset;
};

// The terms weight * K^n / D(z - (sign * z' + direction * 2nh)) for every n >= first.
struct ImageFamily {
  double weight;
  int sign;
  int direction;
  int first;
};

// The terms for one pair of layers: at most two standing alone and four families.
struct ImageSeries {
  ImageTerm single[2];
  int singleCount = 0;
  ImageFamily families[4];
  int familyCount = 0;
};

ImageSeries SeriesBetween(const ImageSoil& soil, SoilLayer point, SoilLayer source);

// The layer that holds depth z: the boundary itself counts with the lower layer.
SoilLayer LayerAt(const ImageSoil& soil, double z);

// The potential of unit current: the single images, then the families order by order
// until an order adds less than 1e-13 of the sum or |K|^n is down to 1e-14 (10^7 orders at
// most; for checks, the electrodes integrate the same terms along their segments).
double PointPotential(const ImageSoil& soil, double r, double z, double zSource);

// How far the series is taken for conductors whose points, taken pairwise in the terms
// sign * z' against z, lie within `extent` of each other (the largest
// sqrt(r^2 + (z - sign z')^2)). The orders n <= nearOrders are summed image by image;
// beyond them either the far-field expansion below stands for the rest (farField), or the
// rest weighs less than `tolerance`: |K|^(n+1) / (1 - |K|) <= tolerance. Where that would
// be more than kMostDirectOrders orders (|K| near 1, and a layer thin beside the
// conductors), the plan has a tail: orders from kTailStart on are a smooth function of the
// order, summed as an integral over pairs of them (formulas/image_tail.h), the near part up
// to pair (nearOrders + 1) / 2 and the far field's sums from there.
struct ImagePlan {
  double nearOrders = 0;  // a whole number
  bool farField = false;
  bool tail = false;
};

// Explicit orders until the images lie `reach` extents away (2(n+1)h >= reach * extent), or
// fewer where the tail weighs less than `tolerance`. NotConverged where |K| is 1 to the
// last bit (a contrast beyond about 10^16), as the images then never fade.
ImagePlan PlanImages(const ImageSoil& soil, double extent, double reach, double tolerance);
inline constexpr int kMostDirectOrders = 128;
inline constexpr int kTailStart = 16;

// The same with a tail however few the orders (kTailStart - 1 near at least): for a part of
// a system whose whole plan has one. 0 < |K| < 1.
ImagePlan TailPlan(const ImageSoil& soil, double extent, double reach, double tolerance);

// The orders 0 to nearOrders as the conductors take them, in order: each whole order n
// with K^n; where the plan has a tail, those below kTailStart, then the tail's corrections
// and integral.
std::vector<ImageOrder> NearOrders(const ImageSoil& soil, const ImagePlan& plan);

// The most orders a sum taken term by term goes to (the grid's), before NotConverged: a
// boundary very shallow beside a contrast far beyond 10^4.
inline constexpr int kMostImageOrders = 20000;

// The far field of the orders n > nearOrders. With X = (r, w), w = z - sign z', and
// |X| < 2nh, each family's terms expand in Legendre polynomials (solid harmonics):
//
//   1 / D(w - direction 2nh) = sum_k direction^k Y_k(w, r) / (2nh)^(k+1),
//   Y_k = |X|^k P_k(w / |X|),  (k + 1) Y_{k+1} = (2k + 1) w Y_k - k (w^2 + r^2) Y_{k-1},
//
// so that the families' far field is sum_k weight direction^k Y_k(w, r) S_k, where
//
//   S_k = sum_{n > nearOrders} K^n / (2nh)^(k+1),
//
// each summed until |K|^n has fallen by 1e-17 from its first far order: term by term, or
// as the tail's integral where the plan has one. Where term by term would take more
// than 200000 orders (|K| within about 2e-4 of 1), S_0 is taken in closed form instead,
// (-ln(1 - K) - sum_{n=1}^{nearOrders} K^n / n) / (2h), and for K > 0 the rest of S_1.. as
// an integral over n.
//
// The terms fall by extent / (2(nearOrders + 1)h) <= 1 / reach an order.
inline constexpr int kFarFieldOrder = 12;
void FarFieldSums(const ImageSoil& soil, const ImagePlan& plan, double sums[kFarFieldOrder + 1]);

// Y_0 .. Y_kFarFieldOrder as polynomials in w for a given r^2: coefficients[k][j] is the
// coefficient of w^j in Y_k.
void SolidHarmonics(double r2, double coefficients[kFarFieldOrder + 1][kFarFieldOrder + 1]);
