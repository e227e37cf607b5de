// The two steps every rod screen shares on the way to the one-rod factor.
#pragma once

// x = (2000 * length) / diameter: the rod length divided by its radius, for a length in
// metres and a diameter in millimetres.
double RodLengthOverRadius(double length, double diameter);

// ln(sqrt(x * x + 1) + x), the square root formed first: the inverse hyperbolic sine of x.
double RodLogarithm(double lengthOverRadius);
