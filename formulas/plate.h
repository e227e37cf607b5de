// Resistance to earth of a square plate or mat of side s in soil of resistivity rho:
//
//   R = rho / s / k
//
// with k = 1.7725 on the surface, 2.557 upright with its top edge at the surface, and
// 3.545 very deeply buried. s in metres, rho in ohm-metres, R in ohms.
#pragma once

constexpr double kPlateOnSurface = 1.7725;
constexpr double kPlateUprightAtSurface = 2.557;
constexpr double kPlateDeeplyBuried = 3.545;

// (resistivity / side) / situationConstant.
double PlateResistance(double resistivity, double side, double situationConstant);
