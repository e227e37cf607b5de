// The single-rod formula, worked backwards from a measured resistance to the soil
// resistivity. Each step is its own function so a screen can draw between them; every
// operation goes through the checked arithmetic in the order written.
#pragma once

#include "calculators/rod_factor.h"

// (2 pi * length * rodResistance) / rodLogarithm, in ohm-metres.
double OneRodResistivity(double length, double rodResistance, double rodLogarithm);
