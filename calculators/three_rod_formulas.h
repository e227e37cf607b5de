// The three-rod method: each rod's own resistance to earth from the three pair
// readings, and the site resistivity from their average. Every operation goes through
// the checked arithmetic in the order written.
#pragma once

// (((first + second) - opposite) - leads) / 2: one rod's resistance, from the two pair
// readings it takes part in, the reading of the other pair and the leads' loop resistance.
double RodOwnResistance(double firstPair, double secondPair, double oppositePair, double leads);

// (((RodLogarithm(x) / 2) / pi) / length): the resistance to earth of one rod per
// ohm-metre of soil.
double ThreeRodFactor(double lengthOverRadius, double length);

// (((rodA + rodB) + rodC) / 3) / rodFactor, in ohm-metres.
double SiteResistivity(double rodA, double rodB, double rodC, double rodFactor);
