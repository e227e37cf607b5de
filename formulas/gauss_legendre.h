// Gauss-Legendre rules, the one set every formula integrates with.
#pragma once

// A rule's nodes and weights, `count` of each.
struct QuadratureRule {
  int count;
  const double* nodes;
  const double* weights;
};

inline constexpr int kMostGaussPoints = 16;

// The rule of `points` nodes (1 to kMostGaussPoints) on [0, 1].
QuadratureRule GaussLegendre(int points);

// The same rule on [-1, 1]: node x there is 1 - 2t for node t on [0, 1], its weight twice.
QuadratureRule GaussLegendreOnSymmetric(int points);
