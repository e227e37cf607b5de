#include "formulas/parallel_rods.h"

#include "formulas/checked_math.h"
#include "formulas/pi.h"

namespace {

constexpr double kSquareDiagonal = 1.4142;

}  // namespace

double OneRodResistance(double resistivity, double length, double rodLogarithm) {
  return Multiply(Divide(Divide(Divide(resistivity, 2), kPi), length), rodLogarithm);
}

double RodSlenderness(double length, double diameter) {
  return Ln(Divide(Multiply(2000, length), diameter));
}

double NeighbourTerm(double length, double spacing) {
  return Ln(Add(Divide(length, spacing), 1));
}

double DiagonalTerm(double length, double spacing) {
  return Ln(Add(Divide(Divide(length, spacing), kSquareDiagonal), 1));
}

double TwoRodResistance(double neighbour, double slenderness, double oneRod) {
  return Divide(Multiply(Add(Divide(neighbour, slenderness), 1), oneRod), 2);
}

double ThreeRodResistance(double neighbour, double slenderness, double oneRod) {
  return Divide(Multiply(Add(Divide(Multiply(neighbour, 2), slenderness), 1), oneRod), 3);
}

double FourRodResistance(double neighbour, double diagonal, double slenderness, double oneRod) {
  const double neighbours = Add(Multiply(neighbour, 2), diagonal);
  return Divide(Multiply(Add(Divide(neighbours, slenderness), 1), oneRod), 4);
}
