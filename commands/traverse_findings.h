// A fall-of-potential traverse as the command read it and what the methods found, for its
// row, its warnings and its chart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formulas/fall_of_potential.h"

// The unit distances are given in to the user: the one the current probe's distance was
// typed in, when that is feet or inches; metres otherwise.
struct ShownLength {
  std::string_view symbol = "m";
  double metres = 1;  // per unit
};

struct TraverseFindings {
  std::vector<double> distances;    // metres, rising
  std::vector<double> resistances;  // ohms, in the same order
  double currentDistance = 0;       // C, metres
  ShownLength shown;
  FallOfPotential found;

  Traverse traverse() const { return {distances, resistances, currentDistance}; }
};

// "62 m", "200 ft": a distance in metres as the user is shown it, to four figures.
std::string ShownDistance(const TraverseFindings& findings, double metres);
