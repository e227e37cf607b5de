// --target: the smallest count whose resistance is at most the target, found by working
// out each count in order from 1, so a resistance that does not fall steadily still gets
// the smallest such count.
#pragma once

#include <string>

#include "commands/engine/command_description.h"

// On reaching the target fills outcome with the count, its resistance and, past the first
// count, the resistance at one fewer. Otherwise returns false with the least resistance met
// in *least. A fault in the arithmetic of a count it needs goes on to the caller; the
// outcome keeps the warnings of every count worked out.
bool SearchTarget(const TargetSearch& search, ComputeRow compute, const double* slots,
                  double target, RowOutcome* outcome, double* least);

// "cannot be reached at any count from 1 to 1000: the resistance levels off at 2.517 ohms",
// the least resistance to four significant figures.
std::string UnreachedText(const TargetSearch& search, double least);
// The shortest digits, in %g's notation: 6, 2.5, 1e-07.
std::string ShortestText(double value);
// Four significant figures without an exponent: 2.517, 13.59, 1235.
std::string FourFigures(double value);

// "a target of 2 ohms ", the target in its shortest exact form.
std::string TargetText(double target);
// "a target of 2 ohms " and the text above, the target in its shortest exact form.
std::string UnreachedMessage(const TargetSearch& search, double target, double least);
