#include "calculators/calculator_screens.h"
#include "shell/screen_presets.h"

void OneRodResistivityScreen() {
  KeyChoice = 'M';
}
void ThreeRodScreen() {
  KeyChoice = 'M';
}
void PlateScreen() {
  KeyChoice = 'M';
}
void ParallelRodsScreen() {
  KeyChoice = 'M';
}
void RadialSystemScreen() {
  KeyChoice = 'M';
}
double RadialSystemResistance(double) {
  return 0;
}
