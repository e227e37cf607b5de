// The single-rod formula, worked backwards from a measured resistance to the soil
// resistivity. Each step is its own function so a screen can draw between them; every
// operation goes through the checked arithmetic in the order written.
#pragma once

// x = (2000 * length) / diameter: the rod length divided by its radius, for a length in
// metres and a diameter in millimetres.
double RodLengthOverRadius(double length, double diameter);

// ln(sqrt(x * x + 1) + x), the square root formed first.
double RodLogarithm(double lengthOverRadius);

// (2 pi * length * rodResistance) / rodLogarithm, in ohm-metres.
double OneRodResistivity(double length, double rodResistance, double rodLogarithm);
