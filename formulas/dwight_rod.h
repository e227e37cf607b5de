// The single vertical rod by H. B. Dwight ("Calculation of resistances to ground",
// AIEE Transactions, 1936), the form most standards quote (IEEE 142, BS 7430):
//
//   R = rho / (2 pi L) * (ln(8L / d) - 1)
//
// rod length L in metres, diameter d in millimetres (8L / d = 8000 L / D), soil rho in
// ohm-metres, R in ohms. Assumes a rod much longer than it is thick, top at the surface.
#pragma once

// ln((8000 * length) / diameter) - 1.
double DwightRodTerm(double length, double diameter);
// ((resistivity / 2) / pi) / length * DwightRodTerm.
double DwightRodResistance(double resistivity, double length, double rodTerm);
// The inverse: the soil resistivity from the measured resistance of one rod,
// ((2 pi * length) * resistance) / DwightRodTerm.
double DwightRodResistivity(double length, double resistance, double rodTerm);
