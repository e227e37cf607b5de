// The steps of the three-rod calculator in the screen's order: rods A, B and C, then x, k
// and the resistivity averaged over the site; see three_rod.h and rod_factor.h.
#pragma once

#include "formulas/step_figures.h"

// Figures 0 to 2: the resistances of rods A, B and C in ohms; figure 3: the rod factor k;
// figure 4: the resistivity in ohm-metres.
StepFigures ThreeRodSteps(double length, double diameter, double leads, double ab, double ac,
                          double bc);
