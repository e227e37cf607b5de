#include "commands/engine/solve_search.h"

#include <algorithm>
#include <cmath>

#include "commands/engine/quantity.h"
#include "commands/engine/target_search.h"
#include "elementary/elementary.h"
#include "formulas/checked_math.h"

namespace {

constexpr int kSampleSteps = 32;           // across the range, to see which way it runs
constexpr double kTargetTolerance = 1e-3;  // of the target, at the value found
constexpr double kFlat = 1e-12;            // a change this small, relative, is no change
constexpr std::uint64_t kScannedValues = 4096;

// The result at one value of the solved input, as written.
class Result {
 public:
  Result(const SolveSetting& setting, ComputeRow compute, double* inputs)
      : setting_(setting), compute_(compute), inputs_(inputs) {}

  double At(double written, RowOutcome* row) const {
    inputs_[setting_.slot] = setting_.values->InOwnUnit(written);
    compute_(inputs_, row);
    if (row->produced <= setting_.result) throw ArithmeticFault{kInvalidOperation, {}};
    return row->results[setting_.result];
  }
  double At(double written) const {
    RowOutcome row;
    return At(written, &row);
  }

 private:
  const SolveSetting& setting_;
  ComputeRow compute_;
  double* inputs_;
};

// Sample i of kSampleSteps + 1 across the range: evenly, or evenly in ratio over a range
// of positive values wider than a decade, where results change most at the small end.
double SampleAt(int i, double least, double largest, bool whole) {
  const double part = static_cast<double>(i) / kSampleSteps;
  double value = least + (largest - least) * part;
  if (least > 0 && largest > 10 * least) value = least * elementary::pow(largest / least, part);
  if (i == kSampleSteps) value = largest;
  return whole ? std::round(value) : value;
}

// -1, 0 or 1 as b is below, level with or above a.
int Direction(double a, double b) {
  if (std::fabs(b - a) <= kFlat * std::max(std::fabs(a), std::fabs(b))) return 0;
  return b > a ? 1 : -1;
}

bool Meets(double result, double target) {
  return result <= target;
}

// Halves the crossing between `missing` (whose result is above the target) and `meeting`
// (at most it) down to a value that meets it within the tolerance, or to neighbours.
double HalveDown(const Result& result, double missing, double meeting, double target, bool whole) {
  double meetingResult = result.At(meeting);
  for (int step = 0; step < 200; ++step) {
    if (std::fabs(target - meetingResult) <= kTargetTolerance * std::fabs(target)) break;
    const double middle = whole ? std::floor((missing + meeting) / 2) : (missing + meeting) / 2;
    if (middle == missing || middle == meeting) break;
    const double middleResult = result.At(middle);
    if (Meets(middleResult, target)) {
      meeting = middle;
      meetingResult = middleResult;
    } else {
      missing = middle;
    }
  }
  return meeting;
}

}  // namespace

void WrittenBounds(const ValueSet& values, double* least, double* largest) {
  const std::uint64_t size = values.Size();
  *least = *largest = values.Written(0);
  // A range runs one way, so its ends bound it; a list is scanned.
  const std::uint64_t scanned = size <= kScannedValues ? size : 0;
  const double last = values.Written(size - 1);
  *least = std::min(*least, last);
  *largest = std::max(*largest, last);
  for (std::uint64_t i = 1; i < scanned; ++i) {
    *least = std::min(*least, values.Written(i));
    *largest = std::max(*largest, values.Written(i));
  }
}

SolveReport SolveForTarget(const SolveSetting& setting, ComputeRow compute, double* inputs,
                           double target, RowOutcome* outcome) {
  const Result result(setting, compute, inputs);
  double least = 0, largest = 0;
  WrittenBounds(*setting.values, &least, &largest);
  SolveReport report;
  double previous = 0, previousResult = 0, crossingMissing = 0, crossingMeeting = 0;
  int direction = 0;
  bool crossed = false;
  for (int i = 0; i <= kSampleSteps; ++i) {
    const double value = SampleAt(i, least, largest, setting.whole);
    if (i > 0 && value == previous) continue;  // whole numbers closer than the samples
    const double at = result.At(value);
    if (i == 0 || std::fabs(at - target) < std::fabs(report.nearest - target)) report.nearest = at;
    if (i > 0) {
      const int step = Direction(previousResult, at);
      if (step != 0 && direction != 0 && step != direction) {
        report.answer = SolveAnswer::kNotMonotone;
        return report;
      }
      if (step != 0) direction = step;
      if (!crossed && Meets(at, target) != Meets(previousResult, target)) {
        crossed = true;
        crossingMissing = Meets(at, target) ? previous : value;
        crossingMeeting = Meets(at, target) ? value : previous;
      }
    }
    previous = value;
    previousResult = at;
  }
  if (!crossed) {
    report.answer = SolveAnswer::kUnreached;
    report.below = Meets(report.nearest, target);
    return report;
  }
  report.written = HalveDown(result, crossingMissing, crossingMeeting, target, setting.whole);
  result.At(report.written, outcome);
  return report;
}

std::string SolveRangeText(const InputOption& input, const ValueSet& values) {
  double least = 0, largest = 0;
  WrittenBounds(values, &least, &largest);
  std::string text = "with --";
  text += input.name;
  text += " from ";
  text += ShortestText(least);
  text += " to ";
  text += ShortestText(largest);
  const std::string_view typed = values.unit().suffix;
  const std::string_view own = TextOf(input.quantity).symbol;
  if (!typed.empty() || !own.empty()) text.append(" ").append(typed.empty() ? own : typed);
  return text;
}

std::string SolveUnreachedText(const std::string& range, const Column& result, bool first,
                               const SolveReport& report) {
  const std::string_view name = result.name;
  std::string text = "cannot be reached ";
  text += range;
  text += ": ";
  if (first && name.ends_with("_ohm"))
    text += "the resistance";
  else
    text += name;
  text += report.below ? " is below it throughout, at most " : " levels off at ";
  text += FourFigures(report.nearest);
  if (name.ends_with("_ohm"))
    text += " ohms";
  else if (result.symbol != nullptr)
    text.append(" ").append(result.symbol);
  return text;
}

std::string NotMonotoneText(const std::string& range, const Column& result) {
  std::string text = result.name;
  text += " does not run one way ";
  text += range;
  text += ", so more than one value may meet the target: narrow the range";
  return text;
}
