// Rods and radial wires in soil of two layers: rho1 (ohm-metres) from the surface down to
// depth h (metres), rho2 below, K = (rho2 - rho1) / (rho2 + rho1) (formulas/two_layer_soil.h).
//
// Each conductor is cut into segments, each a line source of uniform current density I_j
// / l_j, whose potential in two-layer soil is the image series of formulas/two_layer_green.h
// (E. D. Sunde, "Earth Conduction Effects in Transmission Systems", 1949, ch. 2; G. F.
// Tagg, "Earth Resistances", 1964, ch. 4) integrated along the segment. With G(x, x') the
// potential at x of unit current at x', the currents are those for which every segment,
// on average over its length, is at one potential V (Galerkin's method, the average-
// potential method of H. B. Dwight, "Calculation of resistances to ground", AIEE
// Transactions 55, 1936, taken segment by segment):
//
//   sum_j B_ij I_j / l_j = V l_i,   B_ij = integral over segment i, integral over segment j
//                                          of G(x, x') dx' dx,
//   R = V / sum_j I_j.
//
// G is taken from the conductor's axis to its surface (the radius a = D / 2 as offset):
// for a rod's or a wire's own field, averaged round its circumference. The integrals along
// segments are in closed form (log and asinh terms); segments crowd towards the ends and
// the boundary, where the current density changes fastest. Rods that cross the boundary
// are split there, each part taking the series of its layer. In each arrangement every
// rod (every wire) is alike, so the unknowns are one conductor's segment currents and the
// others add their parts into the same matrix.
//
// The images are summed term by term while they lie near the conductors; the rest by its
// far-field expansion, whose sums over the orders are taken term by term too (the leading
// one in closed form, -ln(1 - K) - sum K^n / n, where |K| is within about 2e-4 of 1;
// formulas/two_layer_green.h), or are left out where |K|^n makes them negligible. Where
// that would take more than 128 orders (|K| near 1 under a thin layer), the orders past
// the sixteenth, near and far alike, are summed as an integral over the order
// (formulas/image_tail.h), each block of a rod's system planned from its own extent, so
// that a thin crust costs little more than any soil. Equal
// resistivities are uniform soil whatever h: no conductor is split at the boundary. The
// segments are doubled until joining them in pairs moves R by at most 1 %, which leaves R
// within about 0.2 % of its limit (and at most 0.5 % over rho2 / rho1 from 0.01 to 100,
// L / D from 50 to 5000, h from 2 cm to far below the conductors).
//
// Faults: through the checked operations first, as the other formulas fault on the same
// inputs: a length of zero or below 207 (Ln of the length), one whose square underflows
// (below about 1e-162 m) 205, a diameter of zero 200 and
// below zero 207 (Ln(L / D)), for two rods or more a spacing of zero 200 and below zero 207
// (Ln(L / s)); a rod count outside 1 to 4 207, a wire count of zero 200 and below zero
// 207, a wire depth below zero 207 (its square root) and one not more than the wire's
// radius 207 (the wire would stand out of the ground); a soil with rho1 + rho2 = 0 200 (in
// K), a resistivity or a layer depth of zero or below 207 (Ln of it). Then NotConverged
// (208) where the segments do not reach the accuracy (a length too short for them to
// resolve), or a contrast beyond about 10^16 leaves |K| 1 to the last bit, rather than a
// wrong figure.
#pragma once

#include "formulas/two_layer_soil.h"

// How finely the method works; the defaults give the accuracy above.
struct LayeredAccuracy {
  int segments = 12;        // per rod or wire to begin with, doubled as convergence needs
  double reach = 3;         // images term by term until they lie this many extents away
  double tolerance = 1e-6;  // the weight, |K|^n / (1 - |K|), of an image tail left out
  double agreement = 0.01;  // the largest change that joining segments in pairs may make
  int mostDoublings = 3;    // of the segments, before NotConverged
};

// n = 1..4 equal vertical rods, top at the surface: one; two `spacing` apart; three at the
// corners of an equilateral triangle of side `spacing`; four at the corners of a square of
// side `spacing`. Length in metres, diameter in millimetres; ohms.
double LayeredRodsResistance(const TwoLayerSoil& soil, double length, double diameter,
                             double spacing, int rods, const LayeredAccuracy& accuracy = {});
// `count` >= 1 equal radial wires of the given length (metres) and wire diameter
// (millimetres), buried `depth` millimetres deep, joined at the centre and equally spaced
// in angle, taken as perfect conductors; ohms.
double LayeredRadialsResistance(const TwoLayerSoil& soil, double length, double diameter,
                                double depth, int count, const LayeredAccuracy& accuracy = {});
