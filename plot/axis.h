// Axis scaling with "nice" ticks: steps of 1, 2 or 5 times a power of ten, the axis
// running from a whole number of steps below the data to a whole number above it.
#pragma once

#include <string>
#include <vector>

struct Axis {
  double low;   // the first tick, at or below the lowest value
  double high;  // the last tick, at or above the highest value
  double step;  // between ticks
};

// The axis with the smallest nice step that covers [low, high] in at most maxIntervals
// steps (taken as 2 when smaller). A range of one value is widened around it first: by a tenth of
// the value each way, or by 1 each way around zero.
Axis NiceAxis(double low, double high, int maxIntervals);

// The tick values from low to high, each a whole multiple of the step.
std::vector<double> TickValues(const Axis& axis);

// A tick label as short as the step allows: "0.25", "10", "-3", "1.5e+07"; no trailing
// zeros, no "-0".
std::string FormatTick(double value, double step);
