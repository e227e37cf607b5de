// The five calculator screens, whose menu letters are in the program's records. Each
// returns only after M, with KeyChoice holding M.
#pragma once

void OneRodResistivityScreen();
void ThreeRodScreen();
void PlateScreen();
void ParallelRodsScreen();
void RadialSystemScreen();

// Resistance to earth of n equal buried radials, from the ParameterStore.
double RadialSystemResistance(double n);
