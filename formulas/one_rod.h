// Soil resistivity from the measured resistance R of one rod of length L:
//
//   rho = 2 pi L R / ln(sqrt(x^2 + 1) + x),   x = 2000 L / D
//
// with L in metres, D in millimetres, R in ohms, rho in ohm-metres. The steps are
// functions of their own so a screen can draw between them.
#pragma once

#include "formulas/rod_factor.h"

// ((2pi * length) * rodResistance) / rodLogarithm, in ohm-metres.
double OneRodResistivity(double length, double rodResistance, double rodLogarithm);
