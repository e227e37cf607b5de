// A square plate of side s taken as the thin disk of equal area, radius r = s / sqrt(pi)
// (Laurent's disk; Sunde, "Earth conduction effects in transmission systems", 1949):
//
//   on the surface         R = rho / (4r)
//   very deeply buried     R = rho / (8r)
//   upright, centre at h   R = rho / (8r) * (1 + r / (2.5h + r))
//
// h is the depth of the plate's centre: s / 2 for a plate whose top edge is at the
// surface. s in metres, rho in ohm-metres, R in ohms.
#pragma once

// r = side / sqrt(pi).
double EqualAreaDiskRadius(double side);
// (resistivity / 4) / radius.
double SurfaceDiskPlateResistance(double resistivity, double radius);
// (resistivity / 8) / radius.
double DeepDiskPlateResistance(double resistivity, double radius);
// (resistivity / 8) / radius * (1 + radius / (2.5 * centreDepth + radius)).
double UprightDiskPlateResistance(double resistivity, double radius, double centreDepth);
