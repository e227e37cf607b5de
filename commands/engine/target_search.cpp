/*
 * Tries the counts upward from 1 until a resistance is at or below the target, and words the
 * message for when none is. SearchTarget asks Resistances for one count at a time. Depending on
 * search.countInput, the answer comes from a single row computed up front or from a new row
 * computed for that count. Warnings gather in the caller's outcome along the way.
 */
#include "commands/engine/target_search.h"

#include <algorithm>
#include <cmath>

#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "numbers/precision_text.h"
#include "numbers/shortest_digits.h"

namespace {

// The arithmetic of one row, its warnings kept whether or not it faults.
void ComputeKeepingWarnings(ComputeRow compute, const double* inputs, RowOutcome* row,
                            RowOutcome* outcome) {
  try {
    compute(inputs, row);
  } catch (const ArithmeticFault&) {
    // A fault leaves compute before the merge below is reached, so the warnings given ahead of it
    // are merged here.
    outcome->warnings |= row->warnings;
    throw;
  }
  outcome->warnings |= row->warnings;
}

// The resistances at the counts: each count a row of its own with the count as an input,
// or one row whose results are the resistances at the counts 1, 2, ...
class Resistances {
 public:
  Resistances(const TargetSearch& search, ComputeRow compute, const double* slots,
              RowOutcome* outcome)
      : search_(search), compute_(compute), outcome_(outcome) {
    // Copied because At writes the count into this array; slots must hold kMostInputs values.
    std::copy_n(slots, kMostInputs, inputs_);
    if (search.countInput >= 0) return;
    try {
      ComputeKeepingWarnings(compute, inputs_, &all_, outcome);
    } catch (const ArithmeticFault& fault) {
      stopped_ = fault;  // the counts worked out before it still count
    }
  }

  double At(int count) {
    if (search_.countInput < 0) {
      // After results 9 and 5 and then a fault, counts 1 and 2 are answered and count 3 throws the
      // stored fault.
      if (count > all_.produced) throw stopped_;
      return all_.results[count - 1];
    }
    inputs_[search_.countInput] = count;
    // A new row for each count, so that results[0] belongs to this count and not to an earlier
    // one.
    RowOutcome row;
    ComputeKeepingWarnings(compute_, inputs_, &row, outcome_);
    return row.results[0];
  }

 private:
  const TargetSearch& search_;
  ComputeRow compute_;
  RowOutcome* outcome_;
  double inputs_[kMostInputs];
  RowOutcome all_;
  ArithmeticFault stopped_{kInvalidOperation, {}};
};

}  // namespace

std::string ShortestText(double value) {
  char text[kShortestTextCapacity];
  return {text, WriteShortestGeneral(text, value)};
}

std::string FourFigures(double value) {
  // The power of ten of the leading digit: 0 for 2.517, 3 for 1234.56, -3 for 0.0031416, which
  // leave 3, 0 and 6 decimals. Zero and non-finite values have no usable logarithm and take 0.
  const int magnitude = value == 0 || !std::isfinite(value)
                            ? 0
                            : static_cast<int>(std::floor(elementary::log10(std::fabs(value))));
  // From 10000 up the lower bound keeps all the whole digits, more than four; below 1e-9 the upper
  // bound stops at 12 decimals.
  return FixedText(value, std::clamp(3 - magnitude, 0, 12));
}

std::string UnreachedText(const TargetSearch& search, double least) {
  return std::string("cannot be reached ") + search.range + ": " + search.least + " " +
         FourFigures(least) + " ohms";
}

std::string TargetText(double target) {
  return "a target of " + ShortestText(target) + " ohms ";
}

std::string UnreachedMessage(const TargetSearch& search, double target, double least) {
  return TargetText(target) + UnreachedText(search, least);
}

bool SearchTarget(const TargetSearch& search, ComputeRow compute, const double* slots,
                  double target, RowOutcome* outcome, double* least) {
  Resistances resistances(search, compute, slots, outcome);
  double fewer = 0;
  for (int count = 1; count <= search.most; ++count) {
    const double resistance = resistances.At(count);
    if (resistance <= target) {
      outcome->Produce(count);
      outcome->Produce(resistance);
      if (count > 1) outcome->Produce(fewer);
      return true;
    }
    // Count 1 sets *least whatever the caller left in it.
    if (count == 1 || resistance < *least) *least = resistance;
    fewer = resistance;
  }
  return false;
}
