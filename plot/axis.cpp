#include "plot/axis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Allowance for quotients such as 0.3 / 0.1 that land a hair off a whole number.
constexpr double kWholeTolerance = 1e-9;

double StepsBelow(double value, double step) {
  return std::floor(value / step + kWholeTolerance);
}

double StepsAbove(double value, double step) {
  return std::ceil(value / step - kWholeTolerance);
}

// The nice steps 1, 2, 5 x 10^n from just below `rough` upwards.
double FirstNiceStepBelow(double rough) {
  return std::pow(10.0, std::floor(std::log10(rough)) - 1);
}

double NextNiceStep(double step) {
  const double power = std::pow(10.0, std::floor(std::log10(step) + kWholeTolerance));
  const double mantissa = std::round(step / power);
  if (mantissa < 2) return 2 * power;
  if (mantissa < 5) return 5 * power;
  return 10 * power;
}

// "1.50" becomes "1.5" and "2.0" becomes "2"; "20" stays.
std::string WithoutTrailingZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

Axis NiceAxis(double low, double high, int maxIntervals) {
  if (low == high) {
    const double widening = low == 0 ? 1 : std::fabs(low) / 10;
    low -= widening;
    high += widening;
  }
  // Two steps always do, even for a range that straddles zero.
  const int intervals = std::max(maxIntervals, 2);
  double step = FirstNiceStepBelow((high - low) / intervals);
  while (std::isfinite(step) && StepsAbove(high, step) - StepsBelow(low, step) > intervals)
    step = NextNiceStep(step);
  return Axis{StepsBelow(low, step) * step, StepsAbove(high, step) * step, step};
}

std::vector<double> TickValues(const Axis& axis) {
  const double first = StepsBelow(axis.low, axis.step);
  const double last = StepsAbove(axis.high, axis.step);
  std::vector<double> ticks;
  for (double i = first; i <= last; ++i) ticks.push_back(i * axis.step);
  return ticks;
}

std::string FormatTick(double value, double step) {
  if (std::fabs(value) < step * kWholeTolerance) value = 0;
  char text[32];
  const int stepExponent = static_cast<int>(std::floor(std::log10(step) + kWholeTolerance));
  if (std::fabs(value) < 1e7 && stepExponent >= -6) {
    std::snprintf(text, sizeof text, "%.*f", std::max(0, -stepExponent), value);
    return WithoutTrailingZeros(text);
  } else {
    // Enough significant digits to tell neighbouring ticks apart, and no more.
    const int valueExponent =
        value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int digits = std::clamp(valueExponent - stepExponent + 1, 1, 17);
    std::snprintf(text, sizeof text, "%.*g", digits, value);
  }
  return text;
}
