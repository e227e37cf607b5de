// What a fall-of-potential traverse leaves the methods unable to say, and how far to move
// the current probe when it is too close, each as one line for standard error.
#pragma once

#include <string>
#include <vector>

#include "commands/traverse_findings.h"

std::vector<std::string> FallOfPotentialWarnings(const TraverseFindings& findings);
