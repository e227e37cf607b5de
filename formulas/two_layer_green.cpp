#include "formulas/two_layer_green.h"

#include <cmath>

#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/pi.h"

namespace {

// The far-field sums are taken term by term this far past the near orders at most.
constexpr int kFarSumTerms = 200000;

}  // namespace

ImageSeries SeriesBetween(const ImageSoil& soil, SoilLayer point, SoilLayer source) {
  const double rho1 = soil.upper, rho2 = soil.lower, k = soil.k;
  ImageSeries series;
  if (point == SoilLayer::kUpper && source == SoilLayer::kUpper) {
    series.single[0] = {rho1, 1, 0};
    series.single[1] = {rho1, -1, 0};
    series.singleCount = 2;
    series.families[0] = {rho1, 1, -1, 1};
    series.families[1] = {rho1, 1, 1, 1};
    series.families[2] = {rho1, -1, -1, 1};
    series.families[3] = {rho1, -1, 1, 1};
    series.familyCount = 4;
  } else if (point == SoilLayer::kLower && source == SoilLayer::kLower) {
    series.single[0] = {rho2, 1, 0};
    series.single[1] = {-k * rho2, -1, 2 * soil.depth};
    series.singleCount = 2;
    series.families[0] = {rho2 * (1 - k * k), -1, -1, 0};
    series.familyCount = 1;
  } else {
    // rho1 (1 + K) both ways, so that the two cross series agree to the last bit.
    const double weight = rho1 * (1 + k);
    const int direction = point == SoilLayer::kUpper ? 1 : -1;
    series.families[0] = {weight, 1, direction, 0};
    series.families[1] = {weight, -1, -1, 0};
    series.familyCount = 2;
  }
  return series;
}

SoilLayer LayerAt(const ImageSoil& soil, double z) {
  return z < soil.depth ? SoilLayer::kUpper : SoilLayer::kLower;
}

double PointPotential(const ImageSoil& soil, double r, double z, double zSource) {
  const ImageSeries series = SeriesBetween(soil, LayerAt(soil, z), LayerAt(soil, zSource));
  const auto term = [&](double weight, int sign, double offset) {
    const double c = z - (sign * zSource + offset);
    return weight / std::sqrt(r * r + c * c);
  };
  double sum = 0;
  for (int i = 0; i < series.singleCount; ++i)
    sum += term(series.single[i].weight, series.single[i].sign, series.single[i].offset);
  double power = 1;  // K^n
  for (int n = 0; n < 10000000 && (n == 0 || std::fabs(power) > 1e-14); ++n) {
    double order = 0;
    for (int i = 0; i < series.familyCount; ++i) {
      const ImageFamily& family = series.families[i];
      if (n >= family.first)
        order += term(family.weight * power, family.sign, family.direction * 2.0 * n * soil.depth);
    }
    sum += order;
    // The terms of one order fall as 1/n too: stop once they are lost in the sum.
    if (n > 0 && std::fabs(order) < 1e-13 * std::fabs(sum)) break;
    power *= soil.k;
  }
  return sum / (4 * kPi);
}

namespace {

// The last order summed near, and whether the far field stands for the rest.
struct OrderCount {
  double orders;
  bool farField;
};

OrderCount CountOrders(const ImageSoil& soil, double extent, double reach, double tolerance) {
  const double k = std::fabs(soil.k);
  // A contrast beyond about 10^16 makes |K| 1 to the last bit: the images never fade.
  if (k == 1) NotConverged();
  const double far = std::ceil(reach * extent / (2 * soil.depth)) - 1;
  const double decay = std::ceil(elementary::log(tolerance * (1 - k)) / elementary::log(k)) - 1;
  const bool farField = !(far > decay);
  const double orders = std::fmax(0.0, farField ? far : decay);
  if (!std::isfinite(orders)) NotConverged();
  return {orders, farField};
}

}  // namespace

ImagePlan PlanImages(const ImageSoil& soil, double extent, double reach, double tolerance) {
  if (soil.k == 0) return {};
  const OrderCount count = CountOrders(soil, extent, reach, tolerance);
  return {count.orders, count.farField, count.orders > kMostDirectOrders};
}

ImagePlan TailPlan(const ImageSoil& soil, double extent, double reach, double tolerance) {
  const OrderCount count = CountOrders(soil, extent, reach, tolerance);
  return {std::fmax(count.orders, kTailStart - 1), count.farField, true};
}

std::vector<ImageOrder> NearOrders(const ImageSoil& soil, const ImagePlan& plan) {
  std::vector<ImageOrder> orders;
  const double direct = plan.tail ? kTailStart - 1 : plan.nearOrders;
  double power = 1;  // K^n
  for (int n = 0; n <= direct; ++n) {
    orders.push_back({static_cast<double>(n), power});
    power *= soil.k;
  }
  if (plan.tail) {
    AppendStartCorrections(soil.k, kTailStart / 2, orders);
    AppendPairIntegral(soil.k, kTailStart / 2, (plan.nearOrders + 1) / 2, orders);
  }
  return orders;
}

namespace {

// S_k term by term from nearOrders + 1 until K^n has fallen by 1e-17, or the cap; false
// where the cap came first, with `power` then K^(nearOrders + kFarSumTerms).
bool FarSumsTermByTerm(const ImageSoil& soil, int nearOrders, double sums[kFarFieldOrder + 1],
                       double* power) {
  const double k = soil.k, step = 2 * soil.depth;
  double& p = *power;
  p = 1;
  for (int n = 1; n <= nearOrders; ++n) p *= k;
  const double first = std::fabs(p * k);
  for (int n = nearOrders + 1; n <= nearOrders + kFarSumTerms; ++n) {
    p *= k;
    if (std::fabs(p) < 1e-17 * first) return true;
    const double inverse = 1 / (step * n);
    double term = p * inverse;
    for (int j = 0; j <= kFarFieldOrder; ++j) {
      sums[j] += term;
      term *= inverse;
    }
  }
  return false;
}

// |K| within about 2e-4 of 1, after kFarSumTerms terms, the last of them `power`: the
// power-law rest of S_1.. as the integral of K^x (2xh)^-(j+1) from n (K^x ~ K^n), and S_0
// in closed form, sum_{n>N} K^n / n = -ln(1 - K) - sum_{n<=N} K^n / n.
void FarSumsRest(const ImageSoil& soil, int nearOrders, double power,
                 double sums[kFarFieldOrder + 1]) {
  const double k = soil.k, step = 2 * soil.depth;
  const int n = nearOrders + kFarSumTerms + 1;
  if (k > 0)
    for (int j = 1; j <= kFarFieldOrder; ++j)
      sums[j] += power * elementary::pow(step * n, -(j + 1)) * n / j;
  double partial = 0, p = 1;
  for (int m = 1; m <= nearOrders; ++m) {
    p *= k;
    partial += p / m;
  }
  sums[0] = (-elementary::log1p(-k) - partial) / step;
}

// S_k by the tail's integral, from where the near orders end until K^n has faded.
void FarSumsByTail(const ImageSoil& soil, double nearOrders, double sums[kFarFieldOrder + 1]) {
  const double step = 2 * soil.depth, from = (nearOrders + 1) / 2;
  std::vector<ImageOrder> orders;
  AppendPairIntegral(soil.k, from, from + PairsToFade(soil.k), orders);
  for (const ImageOrder& order : orders) {
    const double inverse = 1 / (step * order.order);
    double term = order.power * inverse;
    for (int j = 0; j <= kFarFieldOrder; ++j) {
      sums[j] += term;
      term *= inverse;
    }
  }
}

}  // namespace

void FarFieldSums(const ImageSoil& soil, const ImagePlan& plan, double sums[kFarFieldOrder + 1]) {
  for (int j = 0; j <= kFarFieldOrder; ++j) sums[j] = 0;
  if (soil.k == 0) return;
  if (plan.tail) return FarSumsByTail(soil, plan.nearOrders, sums);
  const int nearOrders = static_cast<int>(plan.nearOrders);
  double power = 0;
  if (!FarSumsTermByTerm(soil, nearOrders, sums, &power))
    FarSumsRest(soil, nearOrders, power, sums);
}

void SolidHarmonics(double r2, double coefficients[kFarFieldOrder + 1][kFarFieldOrder + 1]) {
  for (int k = 0; k <= kFarFieldOrder; ++k)
    for (int j = 0; j <= kFarFieldOrder; ++j) coefficients[k][j] = 0;
  coefficients[0][0] = 1;
  coefficients[1][1] = 1;
  for (int k = 1; k < kFarFieldOrder; ++k) {
    for (int j = 0; j <= k + 1; ++j) {
      double value = j >= 1 ? (2 * k + 1) * coefficients[k][j - 1] : 0;
      value -= k * (r2 * coefficients[k - 1][j] + (j >= 2 ? coefficients[k - 1][j - 2] : 0));
      coefficients[k + 1][j] = value / (k + 1);
    }
  }
}
