// The three-rod method: rods A, B and C, the resistance between each pair measured
// (Rab, Rac, Rbc) through test leads of loop resistance T:
//
//   Ra = (Rab + Rac - Rbc - T) / 2,  and Rb, Rc likewise
//   rho = ((Ra + Rb + Rc) / 3) / k,  k = ln(sqrt(x^2 + 1) + x) / (2 pi L),  x = 2000 L / D
//
// L in metres, D in millimetres, resistances in ohms, rho in ohm-metres.
#pragma once

// (((first + second) - opposite) - leads) / 2: one rod's resistance, from the two pair
// readings it takes part in, the reading of the other pair and the leads' loop resistance.
double RodOwnResistance(double firstPair, double secondPair, double oppositePair, double leads);

// k = ((RodLogarithm(x) / 2) / pi) / length: the resistance to earth of one rod per
// ohm-metre of soil.
double ThreeRodFactor(double lengthOverRadius, double length);

// (((rodA + rodB) + rodC) / 3) / rodFactor, in ohm-metres.
double SiteResistivity(double rodA, double rodB, double rodC, double rodFactor);
