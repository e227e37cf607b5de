// --solve INPUT --target R: the value of one input, within the range given for it, at which
// a result just meets R. The result is worked out across the range first, to see that it
// runs one way and where it crosses R; then the crossing is halved down until the result
// there is within a thousandth of R, on the side that meets it (at most R).
#pragma once

#include <string>

#include "commands/engine/command_description.h"
#include "commands/engine/value_set.h"

struct SolveSetting {
  int slot;                // the input solved for
  const ValueSet* values;  // as given for it: the search runs from its least to its largest
  bool whole;              // a count or a gauge: whole numbers only
  int result;              // the result that meets the target
};

enum class SolveAnswer { kMet, kUnreached, kNotMonotone };

struct SolveReport {
  SolveAnswer answer = SolveAnswer::kMet;
  double written = 0;  // the value found, as written in the input's unit
  double nearest = 0;  // unreached: the result over the range nearest the target
  bool below = false;  // unreached: the result is below the target throughout
};

// The least and the largest value of `values`, as written.
void WrittenBounds(const ValueSet& values, double* least, double* largest);

// Fills outcome with the results at the value found. `inputs` holds every slot but the
// solved one; that slot is left at the value found. A fault in the arithmetic anywhere the
// search looks goes on to the caller.
SolveReport SolveForTarget(const SolveSetting& setting, ComputeRow compute, double* inputs,
                           double target, RowOutcome* outcome);

// "with --length from 1 to 30 m", the bounds in their shortest digits and the unit as typed.
std::string SolveRangeText(const InputOption& input, const ValueSet& values);
// "cannot be reached with --length from 1 to 30 m: the resistance levels off at 12.35
// ohms", the result named by its column unless it is the first, a resistance.
std::string SolveUnreachedText(const std::string& range, const Column& result, bool first,
                               const SolveReport& report);
// "one_rod_ohm does not run one way with --length from 1 to 30 m: narrow the range".
std::string NotMonotoneText(const std::string& range, const Column& result);
