// n equal rods in parallel by the form of BS 7430 (after Tagg), each rod of resistance
// R1 alone, spaced s apart, in soil of resistivity rho:
//
//   Rn = (R1 / n) (1 + lambda alpha),   alpha = rho / (2 pi R1 s)
//
// lambda = 1 for two rods, 2 for three at the corners of an equilateral triangle and
// 2 + 1/sqrt 2 for four at the corners of a square. Assumes rods spaced at least about
// their length apart. s in metres, resistances in ohms, rho in ohm-metres.
#pragma once

constexpr double kTwoRodLambda = 1;
constexpr double kTriangleLambda = 2;
constexpr double kSquareLambda = 2.70710678118654752;  // 2 + 1 / sqrt 2

// alpha = ((resistivity / 2) / pi) / oneRod / spacing.
double RodArrayAlpha(double resistivity, double oneRod, double spacing);
// (oneRod / rods) * (1 + lambda * alpha).
double RodArrayResistance(double oneRod, double rods, double lambda, double alpha);
