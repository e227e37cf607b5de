#include "formulas/three_rod_steps.h"

#include "formulas/rod_factor.h"
#include "formulas/three_rod.h"

StepFigures ThreeRodSteps(double length, double diameter, double leads, double ab, double ac,
                          double bc) {
  return RunSteps([&](StepFigures& out) {
    const double rodA = RodOwnResistance(ab, ac, bc, leads);
    out.Produce(rodA);
    const double rodB = RodOwnResistance(ab, bc, ac, leads);
    out.Produce(rodB);
    const double rodC = RodOwnResistance(ac, bc, ab, leads);
    out.Produce(rodC);
    const double rodFactor = ThreeRodFactor(RodLengthOverRadius(length, diameter), length);
    out.Produce(rodFactor);
    out.Produce(SiteResistivity(rodA, rodB, rodC, rodFactor));
  });
}
