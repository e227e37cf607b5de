// The fit of a Wenner survey to two-layer soil, and the choice between one layer and two;
// the method is set out in wenner_two_layer.h.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/wenner_two_layer.h"
#include "formulas/wenner_two_layer_search.h"

namespace {

// The criterion for a second layer (set out in wenner_two_layer.h).
constexpr double kExactLogRms = 1e-9;
constexpr double kThreeReadingLogRms = 0.02;
constexpr double kThreeReadingGain = 10;
constexpr double kUniformReflection = 1e-6;

double RmsPercent(double sumOfSquares, std::size_t n) {
  return 100 * std::sqrt(sumOfSquares / static_cast<double>(n));
}

void CheckReadings(std::span<const double> spacings, std::span<const double> apparent) {
  if (spacings.size() < 3 || spacings.size() != apparent.size()) InvalidOperation();
  for (std::size_t i = 0; i < spacings.size(); ++i) {
    if (!(spacings[i] > 0) || !std::isfinite(spacings[i])) InvalidOperation();
    if (!(apparent[i] > 0) || !std::isfinite(apparent[i])) InvalidOperation();
  }
}

// The uniform soil that fits the readings best on the log scale: their geometric mean.
SurveyFit UniformFit(std::span<const double> logApparent, double* uniformCost) {
  const std::size_t n = logApparent.size();
  double meanLog = 0;
  for (const double y : logApparent) meanLog += y;
  meanLog /= static_cast<double>(n);
  double cost = 0;
  for (const double y : logApparent) cost += (y - meanLog) * (y - meanLog);
  SurveyFit uniform;
  const double geometricMean = elementary::exp(meanLog);
  uniform.soil = {geometricMean, geometricMean, std::numeric_limits<double>::quiet_NaN()};
  uniform.uniform = true;
  uniform.rmsErrorPct = RmsPercent(cost, n);
  uniform.readings = static_cast<int>(n);
  *uniformCost = cost;
  return uniform;
}

bool ShowsSecondLayer(double uniformCost, const LayeredSearch& layered, std::size_t n) {
  bool shows;
  if (n == 3) {
    shows = std::sqrt(uniformCost / 3) > kThreeReadingLogRms &&
            layered.cost * kThreeReadingGain <= uniformCost;
  } else {
    // F = ((S_u - S_2) / 2) / (S_2 / (n - 3)) beyond its 99 % point, which for 2 and
    // v = n - 3 degrees of freedom is (v / 2) (100^(2/v) - 1): the same as S_u / S_2 > 100^(2/v).
    const double freedom = static_cast<double>(n - 3);
    shows = uniformCost > layered.cost * elementary::pow(100.0, 2 / freedom);
  }
  const double reflection = elementary::tanh(layered.logRatio / 2);
  if (std::fabs(reflection) <= kUniformReflection) shows = false;
  if (layered.depthAtDeepest) shows = false;
  return shows;
}

}  // namespace

SurveyFit FitTwoLayerSurvey(std::span<const double> spacings, std::span<const double> apparent) {
  CheckReadings(spacings, apparent);
  const std::size_t n = spacings.size();
  std::vector<double> logApparent;
  for (const double rho : apparent) logApparent.push_back(elementary::log(rho));
  double uniformCost = 0;
  const SurveyFit uniform = UniformFit(logApparent, &uniformCost);

  std::vector<double> distinct(spacings.begin(), spacings.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() < 3) return uniform;
  if (std::sqrt(uniformCost / static_cast<double>(n)) <= kExactLogRms) return uniform;
  const LayeredSearch layered =
      SearchTwoLayers(spacings, logApparent, distinct.front(), distinct.back());
  if (!ShowsSecondLayer(uniformCost, layered, n)) return uniform;

  SurveyFit fit;
  const double upper = elementary::exp(layered.logUpper);
  fit.soil = {upper, upper * elementary::exp(layered.logRatio), elementary::exp(layered.logDepth)};
  fit.uniform = false;
  fit.rmsErrorPct = RmsPercent(layered.cost, n);
  fit.readings = static_cast<int>(n);
  return fit;
}
