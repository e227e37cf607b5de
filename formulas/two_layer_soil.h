// Soil in two layers: resistivity rho1 (ohm-metres) from the surface down to depth h
// (metres), rho2 below, and the reflection factor between them
//
//   K = (rho2 - rho1) / (rho2 + rho1),   -1 < K < 1.
#pragma once

struct TwoLayerSoil {
  double upper = 0;  // rho1, ohm-metres
  double lower = 0;  // rho2, ohm-metres
  double depth = 0;  // h, metres: the depth of the boundary below the surface
};

// K of the soil, through the checked operations (a fault for rho1 + rho2 = 0).
double ReflectionFactor(const TwoLayerSoil& soil);
