#include "formulas/parallel_rods_steps.h"

#include "formulas/parallel_rods.h"
#include "formulas/rod_factor.h"

StepFigures ParallelRodsSteps(double resistivity, double length, double diameter, double spacing) {
  return RunSteps([&](StepFigures& out) {
    const double rodLogarithm = RodLogarithm(RodLengthOverRadius(length, diameter));
    const double oneRod = OneRodResistance(resistivity, length, rodLogarithm);
    out.Produce(oneRod);
    double slenderness = RodSlenderness(length, diameter);
    double neighbour = NeighbourTerm(length, spacing);
    out.Produce(TwoRodResistance(neighbour, slenderness, oneRod));
    slenderness = RodSlenderness(length, diameter);
    neighbour = NeighbourTerm(length, spacing);
    out.Produce(ThreeRodResistance(neighbour, slenderness, oneRod));
    slenderness = RodSlenderness(length, diameter);
    const double diagonal = DiagonalTerm(length, spacing);
    neighbour = NeighbourTerm(length, spacing);
    out.Produce(FourRodResistance(neighbour, diagonal, slenderness, oneRod));
  });
}
