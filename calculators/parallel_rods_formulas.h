// The arithmetic of the rods-in-parallel screen, one step of a pass each, in the
// order of operations the results depend on. Lengths and spacings in metres,
// diameters in millimetres, resistances in ohms.
#pragma once

#include "calculators/rod_factor.h"

// R1: resistivity / 2 / pi / length, times u.
double OneRodResistance(double resistivity, double length, double rodLogarithm);

// Lambda = ln(2000 * length / diameter).
double RodSlenderness(double length, double diameter);
// a = ln(length / spacing + 1), for a neighbour one spacing away.
double NeighbourTerm(double length, double spacing);
// b = ln(length / spacing / 1.4142 + 1), for the rod across the square's diagonal.
double DiagonalTerm(double length, double spacing);

double TwoRodResistance(double neighbour, double slenderness, double oneRod);
double ThreeRodResistance(double neighbour, double slenderness, double oneRod);
double FourRodResistance(double neighbour, double diagonal, double slenderness, double oneRod);
