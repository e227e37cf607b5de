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

// Readings this close to their geometric mean (rms on the log scale) differ by rounding.
constexpr double kExactLogRms = 1e-9;
// A two-layer fit closer to uniform than this in K is uniform.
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

// The two-layer soil the search found, and which of its values lie on the search's bounds.
SurveyFit LayeredFit(const LayeredSearch& layered, std::size_t n) {
  SurveyFit fit;
  const double upper = elementary::exp(layered.logUpper);
  fit.soil = {upper, upper * elementary::exp(layered.logRatio), elementary::exp(layered.logDepth)};
  fit.uniform = false;
  fit.rmsErrorPct = RmsPercent(layered.cost, n);
  fit.readings = static_cast<int>(n);
  fit.ratioAtLimit = layered.ratioAtLimit;
  fit.depthAtShallowest = layered.depthAtShallowest;
  fit.depthAtDeepest = layered.depthAtDeepest;
  return fit;
}

// The fit with the rms error of the best fit tried, and whether even that is too large.
SurveyFit Judged(SurveyFit fit, double bestRmsPct) {
  fit.bestRmsPct = bestRmsPct;
  fit.fitsNeither = bestRmsPct > kMostPlausibleRmsPct;
  return fit;
}

}  // namespace

bool ReadingsShowSecondLayer(double uniformSquares, double layeredSquares, std::size_t n) {
  const double fitScatter = layeredSquares / static_cast<double>(n > 4 ? n - 3 : 1);
  const double scatter = std::max(kStatedScatter * kStatedScatter, fitScatter);
  // 2 ln 100: the 99 % point of a chi-square of two degrees of freedom.
  return uniformSquares - layeredSquares > 2 * elementary::log(100.0) * scatter;
}

SurveyFit FitTwoLayerSurvey(std::span<const double> spacings, std::span<const double> apparent) {
  CheckReadings(spacings, apparent);
  const std::size_t n = spacings.size();
  std::vector<double> logApparent;
  for (const double rho : apparent) logApparent.push_back(elementary::log(rho));
  double uniformCost = 0;
  SurveyFit uniform = UniformFit(logApparent, &uniformCost);

  std::vector<double> distinct(spacings.begin(), spacings.end());
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() < 3 || std::sqrt(uniformCost / static_cast<double>(n)) <= kExactLogRms)
    return Judged(uniform, uniform.rmsErrorPct);
  const LayeredSearch layered =
      SearchTwoLayers(spacings, logApparent, distinct.front(), distinct.back());
  const double layeredRms = RmsPercent(layered.cost, n);
  if (!ReadingsShowSecondLayer(uniformCost, layered.cost, n) ||
      std::fabs(elementary::tanh(layered.logRatio / 2)) <= kUniformReflection)
    return Judged(uniform, layeredRms);
  return Judged(LayeredFit(layered, n), layeredRms);
}
