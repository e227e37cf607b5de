// The far orders of an image series summed as a smooth function of the order.
//
// A family's terms K^n f(n), f(n) = 1 / D(w - direction 2nh) or the far field's
// (2nh)^-(k+1), change smoothly with n once n is well past the orders whose images lie
// among the conductors: f is analytic within a distance of about n of order n. Where |K|
// is close to 1 and the layer thin, thousands of orders lie between the first few and the
// far field, and summing them one by one is most of the work. Taken in pairs,
//
//   g(m) = K^2m (f(2m) + K f(2m + 1)),
//
// the terms are smooth whatever the sign of K, and (Euler-Maclaurin, with the derivatives
// at the start taken as differences: Gregory's corrections)
//
//   sum_{m>=M0} g(m) = sum_{j<6} c_j g(M0 + j) + integral_{M0}^inf g(m) dm,
//
// the c_j exact for g a polynomial of degree below 6 (one less than the weights 19087/60480,
// 84199/60480, 18869/30240, 37621/30240, 55031/60480, 61343/60480 of Gregory's corrected
// trapezoidal rule). The integral is taken by Gauss-Legendre on panels each at most three
// times as long as its distance from m = 0, and short enough that K^2m falls by no more
// than e^8 along one; it can be split at any m between a near and a far part. Each node is
// a pair of images at fractional orders, so the sum is a list of weighted orders that the
// conductors take as they take whole ones. From M0 = 8 the sum keeps about 7 figures of
// the terms it stands for.
#pragma once

#include <vector>

// One order of the series as the conductors take it: each family's image at offset
// direction * 2 * order * h, weighted by `power` (K^n for a whole order alone).
struct ImageOrder {
  double order;
  double power;
};

// Gregory's corrections at pairs M0 to M0 + 5 (orders 2 M0 to 2 M0 + 11), for a series in
// K, 0 < |K| < 1.
void AppendStartCorrections(double k, int firstPair, std::vector<ImageOrder>& orders);

// The integral of g over pairs m from `from` (at least 8) to `to`, as weighted orders:
// integral g(m) dm = sum power f(order).
void AppendPairIntegral(double k, double from, double to, std::vector<ImageOrder>& orders);

// How far past its start the integral must go for K^2m to fall by e^-40 (4e-18).
double PairsToFade(double k);
