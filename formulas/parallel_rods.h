// Resistance to earth of one rod and of two, three and four equal rods in parallel,
// rod length L and spacing s in metres, diameter D in millimetres, soil rho in ohm-metres:
//
//   R1 = rho / (2 pi L) * u,                       u = ln(sqrt(x^2 + 1) + x), x = 2000 L / D
//   R2 = (1 + a / lambda) R1 / 2                   two rods, s apart
//   R3 = (1 + 2a / lambda) R1 / 3                  three at the corners of a triangle
//   R4 = (1 + (2a + b) / lambda) R1 / 4            four at the corners of a square
//
//   lambda = ln(2000 L / D),  a = ln(L / s + 1),  b = ln(L / s / 1.4142 + 1)
//
// Each step is a function of its own, in the order of operations the results depend on.
#pragma once

#include "formulas/rod_factor.h"

// R1: ((resistivity / 2) / pi) / length, times u.
double OneRodResistance(double resistivity, double length, double rodLogarithm);

// lambda = ln((2000 * length) / diameter).
double RodSlenderness(double length, double diameter);
// a = ln(length / spacing + 1), for a neighbour one spacing away.
double NeighbourTerm(double length, double spacing);
// b = ln(length / spacing / 1.4142 + 1), for the rod across the square's diagonal.
double DiagonalTerm(double length, double spacing);

double TwoRodResistance(double neighbour, double slenderness, double oneRod);
double ThreeRodResistance(double neighbour, double slenderness, double oneRod);
double FourRodResistance(double neighbour, double diagonal, double slenderness, double oneRod);
