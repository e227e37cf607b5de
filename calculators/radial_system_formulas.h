// The steps of RadialSystemResistance: a set of n buried radials as one uniform lossy
// line, open at the far end. Lengths in metres, diameters and depths in millimetres,
// resistances in ohms.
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
// The resistance of a thin disk of radius `length` lying on the soil surface.
double SurfaceDiskResistance(double resistivity, double length);
