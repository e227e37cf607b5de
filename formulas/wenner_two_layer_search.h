// The least-squares search behind FitTwoLayerSurvey: the two-layer soil whose Sunde curve
// best fits the logarithms of a survey's apparent resistivities. wenner_two_layer.h sets
// out the method.
#pragma once

#include <span>

// The search box: rho2 / rho1 from 1e-6 to 1e6, h from amin / 10 to 3 amax.
inline constexpr double kLogRatioLimit = 13.815510557964274;  // ln 1e6
inline constexpr double kShallowestBoundary = 10;             // amin over this
inline constexpr double kDeepestBoundary = 3;                 // times amax

struct LayeredSearch {
  double logRatio = 0;  // q = ln(rho2 / rho1)
  double logDepth = 0;  // eta = ln h
  double logUpper = 0;  // ln rho1, the best for q and eta
  double cost = 0;      // S_2, the sum of the squares of the log misfits
  // Where the best soil lies on the box: q within a decade of either end (rho2 / rho1 beyond
  // 1e5 or below 1e-5, where no survey tells one contrast from another), eta at its
  // shallowest or deepest.
  bool ratioAtLimit = false;
  bool depthAtShallowest = false;
  bool depthAtDeepest = false;
};

// The best soil for readings y_i = ln rho_a,i at spacings a_i (metres, positive), amin and
// amax the smallest and largest of them, amin < amax. Raises kNotConverged when the best
// start does not converge.
LayeredSearch SearchTwoLayers(std::span<const double> spacings, std::span<const double> logApparent,
                              double smallest, double largest);
