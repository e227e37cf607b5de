#include "formulas/plate.h"

#include "formulas/checked_math.h"

double PlateResistance(double resistivity, double side, double situationConstant) {
  return Divide(Divide(resistivity, side), situationConstant);
}
