// Resistance to earth of a square plate or mat.
#pragma once

// The constants of the three situations: resistivity / side / constant.
constexpr double kPlateOnSurface = 1.7725;
constexpr double kPlateUprightAtSurface = 2.557;
constexpr double kPlateDeeplyBuried = 3.545;

// (resistivity / side) / situationConstant, in ohms, through the checked arithmetic.
double PlateResistance(double resistivity, double side, double situationConstant);
