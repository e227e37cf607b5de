// The chart of a fall-of-potential traverse: the readings against the potential probe's
// distance, and the resistance each method reads off them marked where it reads it.
#pragma once

#include "commands/traverse_findings.h"
#include "plot/chart.h"

Chart FallOfPotentialChart(const TraverseFindings& findings);
