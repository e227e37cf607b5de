#include "plot/axis.h"

#include <algorithm>
#include <cmath>

#include "elementary/elementary.h"
#include "numbers/precision_text.h"

namespace {

// Allowance for quotients such as 0.3 / 0.1 that land a hair off a whole number.
constexpr double kWholeTolerance = 1e-9;
// A range narrower than this part of its size is taken as one value: steps that fine
// would need more digits than a double holds, and ticks that many steps from zero.
constexpr double kNarrowestRange = 1e-9;
// Nice steps are tried from a hundredth of the rough step up, so a few dozen always reach
// one that fits; the bound only stops steps that never grow (zero, from values too small
// to scale).
constexpr int kMostStepTries = 100;
// The decades a logarithmic axis may run between: their powers of ten are normal doubles.
constexpr double kLowestDecade = -307;
constexpr double kHighestDecade = 307;
constexpr Axis kStandInAxis{-1, 1, 0.5};

double StepsBelow(double value, double step) {
  return std::floor(value / step + kWholeTolerance);
}

double StepsAbove(double value, double step) {
  return std::ceil(value / step - kWholeTolerance);
}

// The nice steps 1, 2, 5 x 10^n from just below `rough` upwards.
double FirstNiceStepBelow(double rough) {
  return elementary::pow(10.0, std::floor(elementary::log10(rough)) - 1);
}

double NextNiceStep(double step) {
  const double power = elementary::pow(10.0, std::floor(elementary::log10(step) + kWholeTolerance));
  const double mantissa = std::round(step / power);
  if (mantissa < 2) return 2 * power;
  if (mantissa < 5) return 5 * power;
  return 10 * power;
}

bool Fits(double low, double high, double step, int intervals) {
  return StepsAbove(high, step) - StepsBelow(low, step) <= intervals;
}

// The axis of the smallest nice step from `step` up that covers [low, high] in at most
// `intervals` steps.
Axis FitSteps(double low, double high, double step, int intervals) {
  for (int tries = 0; tries < kMostStepTries && std::isfinite(step) && step > 0 &&
                      !Fits(low, high, step, intervals);
       ++tries)
    step = NextNiceStep(step);
  return Axis{StepsBelow(low, step) * step, StepsAbove(high, step) * step, step};
}

bool IsSound(const Axis& axis, int intervals) {
  return std::isfinite(axis.low) && std::isfinite(axis.high) && std::isfinite(axis.step) &&
         axis.step > 0 && axis.low < axis.high && Fits(axis.low, axis.high, axis.step, intervals);
}

// The decades [lowDecade, highDecade], widened to whole multiples of the fewest decades a
// tick that take at most `intervals`; the data's own decades with one interval when every
// such widening would leave the normal doubles.
Axis DecadeAxis(double lowDecade, double highDecade, int intervals) {
  for (double stride = 1; stride <= kHighestDecade - kLowestDecade; stride = NextNiceStep(stride)) {
    const double first = StepsBelow(lowDecade, stride) * stride;
    const double last = StepsAbove(highDecade, stride) * stride;
    if ((last - first) / stride <= intervals && first >= kLowestDecade && last <= kHighestDecade)
      return Axis{elementary::pow(10.0, first), elementary::pow(10.0, last), stride, true,
                  stride == 1 && last - first <= 2 && intervals >= 3 * (last - first)};
  }
  return Axis{elementary::pow(10.0, lowDecade), elementary::pow(10.0, highDecade),
              highDecade - lowDecade, true};
}

// The decade of one of a logarithmic axis' own powers of ten.
double DecadeOf(double power) {
  return std::round(elementary::log10(power));
}

std::vector<double> LogTickValues(const Axis& axis) {
  const double first = DecadeOf(axis.low), last = DecadeOf(axis.high);
  const double intervals = (last - first) / axis.step;
  if (!(axis.step > 0 && intervals <= kMostIntervals)) return {axis.low, axis.high};
  std::vector<double> ticks;
  for (int n = 0; n <= intervals; ++n) {
    const double power = elementary::pow(10.0, first + n * axis.step);
    ticks.push_back(power);
    if (axis.twoAndFive && n < intervals) ticks.insert(ticks.end(), {2 * power, 5 * power});
  }
  return ticks;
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
  const double size = std::max(std::fabs(low), std::fabs(high));
  if (high - low <= size * kNarrowestRange) {
    const double middle = low + (high - low) / 2;
    const double widening = middle == 0 ? 1 : std::fabs(middle) / 10;
    low = middle - widening;
    high = middle + widening;
  }
  // Two steps always do, even for a range that straddles zero.
  const int intervals = std::clamp(maxIntervals, 2, kMostIntervals);
  const Axis axis = FitSteps(low, high, FirstNiceStepBelow((high - low) / intervals), intervals);
  return IsSound(axis, intervals) ? axis : kStandInAxis;
}

Axis LogAxis(double low, double high, int maxIntervals) {
  if (!(low > 0 && low <= high && std::isfinite(high))) return Axis{1, 10, 1, true};
  double lowDecade = std::floor(elementary::log10(low) + kWholeTolerance);
  double highDecade = std::ceil(elementary::log10(high) - kWholeTolerance);
  if (highDecade <= lowDecade) {
    --lowDecade;
    ++highDecade;
  }
  lowDecade = std::clamp(lowDecade, kLowestDecade, kHighestDecade - 1);
  highDecade = std::clamp(highDecade, lowDecade + 1, kHighestDecade);
  return DecadeAxis(lowDecade, highDecade, std::clamp(maxIntervals, 1, kMostIntervals));
}

Axis ChooseAxis(double low, double high, bool logarithmic, int maxIntervals) {
  return logarithmic ? LogAxis(low, high, maxIntervals) : NiceAxis(low, high, maxIntervals);
}

double AxisFraction(const Axis& axis, double value) {
  if (!axis.log) return (value - axis.low) / (axis.high - axis.low);
  const double low = elementary::log10(axis.low);
  return (elementary::log10(value) - low) / (elementary::log10(axis.high) - low);
}

std::vector<double> TickValues(const Axis& axis) {
  if (axis.log) return LogTickValues(axis);
  const double first = StepsBelow(axis.low, axis.step);
  const double intervals = StepsAbove(axis.high, axis.step) - first;
  if (!(axis.step > 0 && intervals <= kMostIntervals)) return {axis.low, axis.high};
  std::vector<double> ticks;
  for (int n = 0; n <= intervals; ++n) ticks.push_back((first + n) * axis.step);
  return ticks;
}

std::vector<double> TicksWithin(const Axis& axis, double low, double high) {
  const double allowance = (high - low) * kWholeTolerance;
  std::vector<double> ticks;
  for (double value : TickValues(axis))
    if (value >= low - allowance && value <= high + allowance) ticks.push_back(value);
  return ticks;
}

std::vector<double> MinorTickValues(const Axis& axis) {
  if (!axis.log) return {};
  const double first = DecadeOf(axis.low), last = DecadeOf(axis.high);
  if (!(axis.step >= 1 && last - first <= kMostIntervals * axis.step)) return {};
  std::vector<double> ticks;
  if (axis.step == 1) {
    for (double decade = first; decade < last; ++decade)
      for (int times = 2; times <= 9; ++times)
        if (!axis.twoAndFive || (times != 2 && times != 5))
          ticks.push_back(times * elementary::pow(10.0, decade));
    return ticks;
  }
  // The decades between the labelled ones in steps of the power of ten below the stride:
  // every decade for 2 to 10, every tenth for 20 to 100, and so on.
  const double stride = elementary::pow(10.0, std::ceil(elementary::log10(axis.step)) - 1);
  for (double decade = StepsAbove(first, stride) * stride; decade < last; decade += stride)
    if (decade > first && std::fmod(decade - first, axis.step) != 0)
      ticks.push_back(elementary::pow(10.0, decade));
  return ticks;
}

std::string FormatTick(double value, double step) {
  if (std::fabs(value) < step * kWholeTolerance) value = 0;
  const int stepExponent = static_cast<int>(std::floor(elementary::log10(step) + kWholeTolerance));
  if (std::fabs(value) < 1e7 && stepExponent >= -6)
    return WithoutTrailingZeros(FixedText(value, std::max(0, -stepExponent)));
  // Enough significant digits to tell neighbouring ticks apart, and no more.
  const int valueExponent =
      value == 0 ? 0 : static_cast<int>(std::floor(elementary::log10(std::fabs(value))));
  return GeneralText(value, std::clamp(valueExponent - stepExponent + 1, 1, 17));
}

std::string TickLabel(const Axis& axis, double value) {
  if (!axis.log) return FormatTick(value, axis.step);
  return GeneralText(value, 6);
}
