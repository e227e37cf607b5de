#include "calculators/calculator_screens.h"
#include "shell/screen_presets.h"

void RadialSystemScreen() { KeyChoice = 'M'; }
double RadialSystemResistance(double) { return 0; }
