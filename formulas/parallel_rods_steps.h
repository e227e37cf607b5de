// The steps of the parallel-rods calculator in the screen's order: one rod, then two, three
// (a triangle) and four (a square) equal rods in parallel, the arrays sharing the slenderness
// and neighbour terms worked out once after the one rod, the square adding its diagonal
// term; see parallel_rods.h for the formulas.
#pragma once

#include "formulas/step_figures.h"

// Figures 0 to 3: the resistances of one to four rods, in ohms.
StepFigures ParallelRodsSteps(double resistivity, double length, double diameter, double spacing);
