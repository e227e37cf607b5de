#include "formulas/two_layer_soil.h"

#include "formulas/checked_math.h"

double ReflectionFactor(const TwoLayerSoil& soil) {
  return Divide(Subtract(soil.lower, soil.upper), Add(soil.lower, soil.upper));
}
