// The numerical pieces the electrodes in layered soil share: the closed-form integrals of
// the 1/R kernel along straight segments, quadrature rules, and the symmetric system of
// segment currents.
//
// Each conductor is cut into segments of uniform current density, and the equation is
// made to hold on average over each segment (Galerkin's method with pulse functions: the
// average-potential method of H. B. Dwight, "Calculation of resistances to ground", AIEE
// Transactions, 1936, applied piecewise). The system is then symmetric and positive
// definite, and the resistance it gives is stationary: an error e in the current density
// makes an error of order e^2 in R, and never a value below that of the exact current
// density (R is the least energy over the trial currents, Thomson's theorem). Joining
// neighbouring segments in pairs gives a coarser trial space inside the first, so the
// coarse figure lies above the fine one and their difference measures the convergence.
#pragma once

#include <vector>

#include "formulas/gauss_legendre.h"

// F(u) = u asinh(u / r) - sqrt(u^2 + r^2), whose second derivative is 1 / sqrt(r^2 + u^2):
// the kernel integrated over z in [A, B] and z' in [C, D], with u = z - z', is
// F(B - C) - F(B - D) - F(A - C) + F(A - D).
double LineDoubleIntegral(double u, double r);

// The same for a current spread evenly round a cylinder of radius a whose axis is the line,
// averaged round the cylinder: F averaged over r = 2a sin(phi / 2), phi in [0, 2 pi]; it
// differs from LineDoubleIntegral(u, a) by a^2 / (4u) and more for u >> a, and by
// (4 / pi - 1) a at u = 0. By the series
//   u (ln(2u / a) - 1 - t / 2 + 3t^2 / 16 - 5t^3 / 24 + 175t^4 / 512),  t = a^2 / u^2,
// for u >= 6a, and by quadrature over phi nearer.
double RingDoubleIntegral(double u, double a);

// The integral over z' in [a, b] of 1 / sqrt((z' - c)^2 + p^2):
// asinh((b - c) / p) - asinh((a - c) / p).
double LineIntegral(double a, double b, double c, double p);

// Nodes from `top` to `bottom` for `count` segments, closing in on the ends where the
// current density is not smooth: as t^3 near each such end, t the distance from it as a
// share of the run (so the segments there shrink as the cube of their distance from it).
// The bottom end always; the top too where closeAtTop.
std::vector<double> GradedNodes(double top, double bottom, int count, bool closeAtTop);

// The cubic through a, b, c, d at steps -1, 0, 1, 2, at t (0 to 1) steps past b: tables
// of smooth kernels are read through it.
inline double Cubic(double a, double b, double c, double d, double t) {
  return b +
         t * (c - b / 2 - a / 3 - d / 6 + t * ((a + c) / 2 - b + t * ((d - a) / 6 + (b - c) / 2)));
}

// The 12-point rule taken through t - sin(2 pi t) / (2 pi), whose nodes crowd both ends
// (A. Sidi, 1993): integrands with logarithmic singularities at or just beyond an end.
QuadratureRule EndCrowdedRule();

// The segment currents' system: matrix[i * size + j] is the potential due to unit current
// density on segment j integrated over segment i (so each entry is the double integral of
// the Green's function); the potential V = 1 on every segment is the right side
// lengths[i]. Segments come in runs (a conductor's part in one layer, in order); each run
// must have an even count, as Coarsened joins segments 2i and 2i + 1 and must never join
// the last of one run to the first of the next.
struct GalerkinSystem {
  int size = 0;
  std::vector<double> matrix;
  std::vector<double> lengths;
};

// R = V / I = 1 / (l^T B^-1 l) by Cholesky factors; NotConverged when the matrix is not
// positive definite or R is not a positive finite number.
double GalerkinResistance(const GalerkinSystem& system);

// The current densities B^-1 l that hold every segment at V = 1, by the same factors.
std::vector<double> GalerkinDensities(const GalerkinSystem& system);

// The system with each pair of neighbouring segments of a run joined into one of uniform
// density over both (the sums of the pairs' rows and columns).
GalerkinSystem Coarsened(const GalerkinSystem& system);
