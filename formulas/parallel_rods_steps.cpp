#include "formulas/parallel_rods_steps.h"

#include "formulas/parallel_rods.h"
#include "formulas/rod_factor.h"

StepFigures ParallelRodsSteps(double resistivity, double length, double diameter, double spacing) {
  return RunSteps([&](StepFigures& out) {
    const double rodLogarithm = RodLogarithm(RodLengthOverRadius(length, diameter));
    const double oneRod = OneRodResistance(resistivity, length, rodLogarithm);
    out.Produce(oneRod);
    const double slenderness = RodSlenderness(length, diameter);
    const double neighbour = NeighbourTerm(length, spacing);
    out.Produce(TwoRodResistance(neighbour, slenderness, oneRod));
    out.Produce(ThreeRodResistance(neighbour, slenderness, oneRod));
    const double diagonal = DiagonalTerm(length, spacing);
    out.Produce(FourRodResistance(neighbour, diagonal, slenderness, oneRod));
  });
}
