// The five calculator screens. Each returns only after M, with KeyChoice holding M.
#pragma once

void OneRodResistivityScreen();  // menu D
void ThreeRodScreen();           // menu F
void PlateScreen();              // menu G
void ParallelRodsScreen();       // menu H
void RadialSystemScreen();       // menu I

// Resistance to earth of n equal buried radials, from the ParameterStore.
double RadialSystemResistance(double n);
