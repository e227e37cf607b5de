/*
 * Gives the resistance to earth of a plate from soil resistivity and disk radius.
 * EqualAreaDiskRadius supplies the radius for the three resistance functions, and a zero radius
 * raises division by zero.
 */
#include "formulas/disk_plate.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

double EqualAreaDiskRadius(double side) {
  return Divide(side, SquareRoot(kPi));
}

double SurfaceDiskPlateResistance(double resistivity, double radius) {
  return Divide(Divide(resistivity, 4), radius);
}

double DeepDiskPlateResistance(double resistivity, double radius) {
  return Divide(Divide(resistivity, 8), radius);
}

double UprightDiskPlateResistance(double resistivity, double radius, double centreDepth) {
  const double deep = DeepDiskPlateResistance(resistivity, radius);
  // Falls from 2 at centre depth 0, which equals the surface formula, towards 1 with depth.
  const double nearSurface = Add(1, Divide(radius, Add(Multiply(2.5, centreDepth), radius)));
  return Multiply(deep, nearSurface);
}
