#include "calculators/calculator_screens.h"
#include "shell/screen_presets.h"

void ThreeRodScreen() { KeyChoice = 'M'; }
