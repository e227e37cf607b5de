// What a fall-of-potential traverse leaves the methods unable to say, and how far to move
// the current probe when it is too close, each as one line for standard error.
#pragma once

#include <string>
#include <vector>

#include "commands/traverse_findings.h"

// Up to two significant figures, never less than the value: 497 gives 500, 1234 gives 1300.
double RoundedUpToTwoFigures(double value);

std::vector<std::string> FallOfPotentialWarnings(const TraverseFindings& findings);
