// A set of n equal radial wires buried at depth h, joined at the centre, taken as one
// uniform lossy line open at the far end (length L in metres, wire diameter d and depth h
// in millimetres, soil rho in ohm-metres, resistances in ohms):
//
//   Rw = 0.022 L / d^2 / n                                series resistance of the wires
//   Rg = rho / n / pi / L * (ln(2000 L / sqrt(d h)) + n pi / 4 - 1.8)   leakage to soil
//   gamma = min(sqrt(Rw / Rg), 30)
//   R = sqrt(Rg Rw) * coth(gamma)
//
// and, for comparison, a thin disk of radius L on the surface: R = rho / 4 / L.
#pragma once

// Rw: the series resistance of the n wires in parallel (copper, 0.022 ohms per metre
// of wire 1 mm thick).
double RadialSeriesResistance(double length, double diameter, double n);
// Rg: the leakage resistance of the set into the soil.
double RadialLeakageResistance(double resistivity, double length, double diameter, double depth,
                               double n);
// gamma = sqrt(Rw / Rg), limited to 30.
double RadialAttenuation(double series, double leakage);
// coth gamma, its denominator formed first.
double HyperbolicCotangent(double gamma);
// R: the whole system, from the steps above in their order.
double RadialResistance(double resistivity, double length, double diameter, double depth, double n);
// The resistance of a thin disk of radius `length` lying on the soil surface.
double SurfaceDiskResistance(double resistivity, double length);
