// The least-squares search of the two-layer fit: a grid of starting points, each local
// minimum of it refined by Levenberg-Marquardt steps; wenner_two_layer.h sets out the method.
#include "formulas/wenner_two_layer_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/wenner_two_layer.h"

namespace {

// The grid of starting points: rho2 / rho1 = 10^(+-e) by h at amin (amax / amin)^(j/4),
// j = -1 .. 5; the lowest of its local minima refined, up to four.
constexpr std::array<double, 7> kRatioDecades = {0.125, 0.25, 0.5, 1, 1.5, 2, 3};
constexpr int kDepthSteps = 7;
constexpr int kStartsRefined = 4;
// A fit this close (1e-12 rms on the log scale) is exact: no other start can do better.
constexpr double kExactLogRmsSquared = 1e-24;
// Levenberg-Marquardt: the lowest start followed for up to kIterationLimit iterations, the
// others for kTrialIterations unless by then below the best so far.
constexpr int kIterationLimit = 300;
constexpr int kTrialIterations = 40;
constexpr double kDifferenceStep = 1e-4;
// No step changes rho2 / rho1 or h by more than a factor e^2 at once.
constexpr double kLongestStep = 2;
// Converged: a step shorter than kStepTolerance; residuals at an angle to every free column
// of the Jacobian whose cosine is below kGradientTolerance; no step downhill before the
// damping passes kDampingLimit; or a step, barely damped, that lowers the sum of squares by
// less than kCostTolerance of itself with no more promised (in a valley of equivalent soils,
// where the readings fix one combination of the parameters only).
constexpr double kStepTolerance = 1e-10;
constexpr double kGradientTolerance = 1e-8;
constexpr double kDampingLimit = 1e16;
constexpr double kCostTolerance = 1e-6;
constexpr double kSettledDamping = 1e-2;

// The parameters searched: q = ln(rho2 / rho1) and eta = ln h; ln rho1 is profiled out.
using Point = std::array<double, 2>;

struct Survey {
  std::vector<double> spacing;
  std::vector<double> logApparent;  // y_i = ln rho_a,i
  Point lower{};                    // the search box
  Point upper{};
};

// F(a) = ln(rho_a / rho1) for rho2 / rho1 = e^q, h = e^eta.
double LogShape(const Point& point, double spacing) {
  const TwoLayerSoil soil{1, elementary::exp(point[0]), elementary::exp(point[1])};
  return elementary::log(TwoLayerApparentResistivity(soil, spacing));
}

struct Evaluation {
  std::vector<double> residual;  // r_i = F_i + c - y_i
  double logUpper = 0;           // c = ln rho1, the mean of y_i - F_i
  double cost = 0;               // sum of r_i^2
};

Evaluation Evaluate(const Survey& survey, const Point& point) {
  const std::size_t n = survey.spacing.size();
  Evaluation result;
  result.residual.resize(n);
  for (std::size_t i = 0; i < n; ++i) result.residual[i] = LogShape(point, survey.spacing[i]);
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) mean += survey.logApparent[i] - result.residual[i];
  mean /= static_cast<double>(n);
  result.logUpper = mean;
  for (std::size_t i = 0; i < n; ++i) {
    result.residual[i] += mean - survey.logApparent[i];
    result.cost += result.residual[i] * result.residual[i];
  }
  return result;
}

// The derivatives of F_i by differences: the first central, from F a step either way along
// each axis; the second from the same points and F a step along the diagonal.
struct Derivatives {
  std::vector<Point> jacobian;       // dF_i / dp - mean_j dF_j / dp, of the profiled residuals
  double s00 = 0, s01 = 0, s11 = 0;  // sum_i r_i d2F_i / dp dp'
};

Derivatives Differentiate(const Survey& survey, const Point& point, const Evaluation& at) {
  const std::size_t n = survey.spacing.size();
  const double h = kDifferenceStep;
  const double q = point[0], eta = point[1];
  Derivatives result;
  result.jacobian.resize(n);
  Point mean{};
  for (std::size_t i = 0; i < n; ++i) {
    const double a = survey.spacing[i];
    // F_i itself, from the residual: r_i = F_i + c - y_i.
    const double centre = at.residual[i] - at.logUpper + survey.logApparent[i];
    const double qUp = LogShape({q + h, eta}, a), qDown = LogShape({q - h, eta}, a);
    const double eUp = LogShape({q, eta + h}, a), eDown = LogShape({q, eta - h}, a);
    const double both = LogShape({q + h, eta + h}, a);
    result.jacobian[i] = {(qUp - qDown) / (2 * h), (eUp - eDown) / (2 * h)};
    mean[0] += result.jacobian[i][0];
    mean[1] += result.jacobian[i][1];
    const double r = at.residual[i];
    result.s00 += r * (qUp - 2 * centre + qDown) / (h * h);
    result.s11 += r * (eUp - 2 * centre + eDown) / (h * h);
    result.s01 += r * (both - qUp - eUp + centre) / (h * h);
  }
  for (auto& row : result.jacobian) {
    row[0] -= mean[0] / static_cast<double>(n);
    row[1] -= mean[1] / static_cast<double>(n);
  }
  return result;
}

Point Clamp(const Survey& survey, Point point) {
  for (int k = 0; k < 2; ++k) point[k] = std::clamp(point[k], survey.lower[k], survey.upper[k]);
  return point;
}

struct Minimum {
  Point point{};
  Evaluation evaluation;
  bool converged = false;
};

// The local model of the cost about a point,
//
//   cost(p + d) = cost(p) + 2 g.d + d.H.d,  g = J^T r,  H = J^T J + sum_i r_i d2F_i,
//
// H taken whole where it is positive definite (Newton's method, which keeps its pace where
// the readings scatter and the contrast is slight) and as J^T J elsewhere (Gauss-Newton).
// A parameter at its bound that the gradient pushes outward is held there.
struct LocalModel {
  double a00 = 0, a01 = 0, a11 = 0;  // J^T J, whose diagonal scales the damping (Marquardt)
  double h00 = 0, h01 = 0, h11 = 0;  // H
  Point gradient{};
  std::array<bool, 2> free{};
  bool stationary = true;  // the residuals at right angles to every free column of J
};

LocalModel ModelAt(const Survey& survey, const Minimum& m) {
  const Derivatives derivatives = Differentiate(survey, m.point, m.evaluation);
  LocalModel model;
  double residualNorm = 0;
  for (std::size_t i = 0; i < derivatives.jacobian.size(); ++i) {
    const Point& row = derivatives.jacobian[i];
    const double r = m.evaluation.residual[i];
    model.a00 += row[0] * row[0];
    model.a01 += row[0] * row[1];
    model.a11 += row[1] * row[1];
    model.gradient[0] += row[0] * r;
    model.gradient[1] += row[1] * r;
    residualNorm += r * r;
  }
  residualNorm = std::sqrt(residualNorm);
  const std::array<double, 2> diagonal{model.a00, model.a11};
  for (int k = 0; k < 2; ++k) {
    const bool heldLow = m.point[k] <= survey.lower[k] && model.gradient[k] > 0;
    const bool heldHigh = m.point[k] >= survey.upper[k] && model.gradient[k] < 0;
    model.free[k] = !heldLow && !heldHigh;
    // The cosine between the residuals and a column of the Jacobian.
    if (model.free[k] &&
        std::fabs(model.gradient[k]) > kGradientTolerance * std::sqrt(diagonal[k]) * residualNorm)
      model.stationary = false;
  }
  model.h00 = model.a00 + derivatives.s00;
  model.h01 = model.a01 + derivatives.s01;
  model.h11 = model.a11 + derivatives.s11;
  if (!(model.h00 > 0 && model.h11 > 0 && model.h00 * model.h11 > model.h01 * model.h01))
    model.h00 = model.a00, model.h01 = model.a01, model.h11 = model.a11;
  return model;
}

// The damped step with the parameters not `moving` left where they are.
Point DampedStep(const LocalModel& model, double damping, const std::array<bool, 2>& moving) {
  const double diagonalFloor = 1e-12 * (model.a00 + model.a11);
  const double d00 = moving[0] ? model.h00 + damping * std::max(model.a00, diagonalFloor) : 1;
  const double d11 = moving[1] ? model.h11 + damping * std::max(model.a11, diagonalFloor) : 1;
  const double d01 = moving[0] && moving[1] ? model.h01 : 0;
  const double g0 = moving[0] ? model.gradient[0] : 0;
  const double g1 = moving[1] ? model.gradient[1] : 0;
  const double determinant = d00 * d11 - d01 * d01;
  return Point{-(d11 * g0 - d01 * g1) / determinant, -(d00 * g1 - d01 * g0) / determinant};
}

// Where the damped step from m leads: within the box, a parameter at its bound that the
// step would push outward held too, and no further than kLongestStep.
Point TrialPoint(const Survey& survey, const Minimum& m, const LocalModel& model, double damping) {
  Point delta = DampedStep(model, damping, model.free);
  std::array<bool, 2> moving = model.free;
  for (int k = 0; k < 2; ++k) {
    if ((m.point[k] <= survey.lower[k] && delta[k] < 0) ||
        (m.point[k] >= survey.upper[k] && delta[k] > 0))
      moving[k] = false;
  }
  if (moving != model.free) delta = DampedStep(model, damping, moving);
  const double longest = std::max(std::fabs(delta[0]), std::fabs(delta[1]));
  if (longest > kLongestStep) {
    delta[0] *= kLongestStep / longest;
    delta[1] *= kLongestStep / longest;
  }
  return Clamp(survey, {m.point[0] + delta[0], m.point[1] + delta[1]});
}

// The damping and the factor by which it grows after a step that fails (Nielsen's rule).
struct Damping {
  double value = 1e-3;
  double growth = 2;
};

// Moves m to a trial point that lowered the cost, taking less damping the better the
// model foretold the decrease; true when that ends the search.
bool Accept(const Survey& survey, const Point& trial, Evaluation evaluation, double step,
            double promised, Damping& damping, Minimum& m) {
  const double decrease = m.evaluation.cost - evaluation.cost;
  const double n = static_cast<double>(survey.spacing.size());
  const bool settled =
      (damping.value <= kSettledDamping && decrease <= kCostTolerance * m.evaluation.cost &&
       promised <= kCostTolerance * m.evaluation.cost) ||
      evaluation.cost <= kExactLogRmsSquared * n;
  m.point = trial;
  m.evaluation = std::move(evaluation);
  const double gain = promised > 0 ? 2 * decrease / promised - 1 : 0;
  damping.value = std::max(damping.value * std::max(1.0 / 3, 1 - gain * gain * gain), 1e-12);
  damping.growth = 2;
  return step <= kStepTolerance || settled;
}

// One Levenberg-Marquardt iteration: damped steps from m, the damping growing, until one
// goes downhill. True when m is a minimum, to the precision of the arithmetic or of the
// tolerances.
bool StepDownhill(const Survey& survey, const LocalModel& model, Damping& damping, Minimum& m) {
  for (;;) {
    const Point trial = TrialPoint(survey, m, model, damping.value);
    const double d0 = trial[0] - m.point[0], d1 = trial[1] - m.point[1];
    const double step = std::max(std::fabs(d0), std::fabs(d1));
    if (step == 0) return true;
    // The decrease the local model promises for the step taken.
    const double promised = -(2 * (model.gradient[0] * d0 + model.gradient[1] * d1) +
                              model.h00 * d0 * d0 + 2 * model.h01 * d0 * d1 + model.h11 * d1 * d1);
    Evaluation evaluation = Evaluate(survey, trial);
    if (evaluation.cost < m.evaluation.cost)
      return Accept(survey, trial, std::move(evaluation), step, promised, damping, m);
    damping.value *= damping.growth;
    damping.growth *= 2;
    // No step downhill however short: a minimum to the precision of the arithmetic.
    if (damping.value > kDampingLimit || step <= kStepTolerance) return true;
  }
}

// Levenberg-Marquardt with Marquardt's scaling, kept within the search box.
Minimum LevenbergMarquardt(const Survey& survey, const Point& start, int iterations) {
  Minimum m{start, Evaluate(survey, start), false};
  Damping damping;
  for (int iteration = 0; iteration < iterations; ++iteration) {
    const LocalModel model = ModelAt(survey, m);
    if (model.stationary || StepDownhill(survey, model, damping, m)) {
      m.converged = true;
      return m;
    }
  }
  return m;
}

constexpr int kRatioSteps = static_cast<int>(kRatioDecades.size());
constexpr int kRatios = 2 * kRatioSteps;

struct Grid {
  std::array<double, kRatios> logRatios{};
  std::array<double, kDepthSteps> logDepths{};
  std::array<std::array<double, kDepthSteps>, kRatios> cost{};
};

Grid GridOfStarts(const Survey& survey, double smallest, double largest) {
  Grid grid;
  for (int k = 0; k < kRatioSteps; ++k) {
    grid.logRatios[kRatioSteps - 1 - k] = -elementary::log(10.0) * kRatioDecades[k];
    grid.logRatios[kRatioSteps + k] = elementary::log(10.0) * kRatioDecades[k];
  }
  const double span = elementary::log(largest) - elementary::log(smallest);
  for (int j = 0; j < kDepthSteps; ++j)
    grid.logDepths[j] = elementary::log(smallest) + span * (j - 1) / (kDepthSteps - 3);
  for (int k = 0; k < kRatios; ++k)
    for (int j = 0; j < kDepthSteps; ++j)
      grid.cost[k][j] =
          Evaluate(survey, Clamp(survey, {grid.logRatios[k], grid.logDepths[j]})).cost;
  return grid;
}

bool LowestOfNeighbours(const Grid& grid, int k, int j) {
  for (int dk = -1; dk <= 1; ++dk) {
    for (int dj = -1; dj <= 1; ++dj) {
      const int kk = k + dk, jj = j + dj;
      if (kk < 0 || kk >= kRatios || jj < 0 || jj >= kDepthSteps) continue;
      if (grid.cost[kk][jj] < grid.cost[k][j]) return false;
    }
  }
  return true;
}

// The grid points whose cost is no higher than any of their neighbours', lowest first.
std::vector<Point> Starts(const Survey& survey, double smallest, double largest) {
  const Grid grid = GridOfStarts(survey, smallest, largest);
  struct Candidate {
    double cost;
    Point point;
  };
  std::vector<Candidate> minima;
  for (int k = 0; k < kRatios; ++k)
    for (int j = 0; j < kDepthSteps; ++j)
      if (LowestOfNeighbours(grid, k, j))
        minima.push_back({grid.cost[k][j], Clamp(survey, {grid.logRatios[k], grid.logDepths[j]})});
  std::sort(minima.begin(), minima.end(),
            [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
  std::vector<Point> starts;
  for (const Candidate& c : minima) {
    if (starts.size() == kStartsRefined) break;
    // Grid points beyond the search box are moved onto it, and may meet there.
    if (std::find(starts.begin(), starts.end(), c.point) == starts.end()) starts.push_back(c.point);
  }
  return starts;
}

// The lowest minimum from the starts: the lowest start followed to the end, the others for
// a while, and on only if by then they are below the best so far.
Minimum BestMinimum(const Survey& survey, double smallest, double largest) {
  const double exact = kExactLogRmsSquared * static_cast<double>(survey.spacing.size());
  Minimum best;
  bool found = false;
  for (const Point& start : Starts(survey, smallest, largest)) {
    Minimum m = LevenbergMarquardt(survey, start, found ? kTrialIterations : kIterationLimit);
    if (found && !m.converged && m.evaluation.cost < best.evaluation.cost)
      m = LevenbergMarquardt(survey, m.point, kIterationLimit);
    if (!found || m.evaluation.cost < best.evaluation.cost) {
      best = std::move(m);
      found = true;
    }
    if (best.converged && best.evaluation.cost <= exact) break;
  }
  if (!best.converged) NotConverged();
  return best;
}

}  // namespace

LayeredSearch SearchTwoLayers(std::span<const double> spacings, std::span<const double> logApparent,
                              double smallest, double largest) {
  Survey survey;
  survey.spacing.assign(spacings.begin(), spacings.end());
  survey.logApparent.assign(logApparent.begin(), logApparent.end());
  survey.lower = {-kLogRatioLimit, elementary::log(smallest / kShallowestBoundary)};
  survey.upper = {kLogRatioLimit, elementary::log(largest * kDeepestBoundary)};
  const Minimum best = BestMinimum(survey, smallest, largest);
  LayeredSearch result;
  result.logRatio = best.point[0];
  result.logDepth = best.point[1];
  result.logUpper = best.evaluation.logUpper;
  result.cost = best.evaluation.cost;
  result.ratioAtLimit = std::fabs(best.point[0]) >= kLogRatioLimit - elementary::log(10.0);
  result.depthAtShallowest = best.point[1] <= survey.lower[1];
  result.depthAtDeepest = best.point[1] >= survey.upper[1];
  return result;
}
