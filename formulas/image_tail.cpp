#include "formulas/image_tail.h"

#include <cmath>

#include "elementary/elementary.h"
#include "formulas/gauss_legendre.h"

namespace {

// Sum less integral at the start, c_j for the j-th pair.
constexpr double kGregory[] = {41393.0 / 60480, -23719.0 / 60480, 11371.0 / 30240,
                               -7381.0 / 30240, 5449.0 / 60480,   -863.0 / 60480};
constexpr int kPanelPoints = 8;
constexpr double kPanelGrowth = 3;  // a panel's length against its distance from m = 0
constexpr double kPanelFall = 8;    // the most ln K^2m may fall along one panel
constexpr double kFade = 40;

// The pair of orders 2m, 2m + 1 with the weight `weight`: weight K^2m and weight K^(2m+1).
void AddPair(double k, double m, double weight, std::vector<ImageOrder>& orders) {
  const double power = weight * elementary::exp(2 * m * elementary::log(std::fabs(k)));
  orders.push_back({2 * m, power});
  orders.push_back({2 * m + 1, power * k});
}

}  // namespace

void AppendStartCorrections(double k, int firstPair, std::vector<ImageOrder>& orders) {
  for (int j = 0; j < 6; ++j) AddPair(k, firstPair + j, kGregory[j], orders);
}

void AppendPairIntegral(double k, double from, double to, std::vector<ImageOrder>& orders) {
  const QuadratureRule rule = GaussLegendre(kPanelPoints);
  const double longest = kPanelFall / (-2 * elementary::log(std::fabs(k)));
  for (double start = from; start < to;) {
    const double end = std::fmin(to, start + std::fmin(kPanelGrowth * start, longest));
    const double width = end - start;
    for (int i = 0; i < rule.count; ++i)
      AddPair(k, start + width * rule.nodes[i], width * rule.weights[i], orders);
    start = end;
  }
}

double PairsToFade(double k) {
  return kFade / (-2 * elementary::log(std::fabs(k)));
}
