// Axis scaling with "nice" ticks. An axis in equal steps takes steps of 1, 2 or 5 times a
// power of ten, running from a whole number of steps below the data to a whole number
// above it. A logarithmic axis runs from a power of ten at or below the data to one at or
// above it, with a tick at every decade (or every 2, 5, 10, ... decades when there are
// many) and minor ticks at 2 to 9 times each decade (or at the decades between).
#pragma once

#include <string>
#include <vector>

struct Axis {
  double low;   // the first tick, at or below the lowest value
  double high;  // the last tick, at or above the highest value
  double step;  // between ticks; in decades on a logarithmic axis
  bool log = false;
  // On a logarithmic axis of one or two decades, 2 and 5 times each decade are labelled too.
  bool twoAndFive = false;
};

// The most intervals between labelled ticks an axis is given, whatever is asked for.
inline constexpr int kMostIntervals = 64;

// The axis with the smallest nice step that covers [low, high] in at most maxIntervals
// steps (taken as 2 when smaller). A range of one value, or one narrower than a
// billionth of its size, is widened around its middle first: by a tenth of the value
// each way, or by 1 each way around zero. When no finite axis of nice steps fits (values
// near the largest doubles, or too small to scale, both of which CheckPlottable refuses),
// the axis is a stand-in from -1 to 1.
Axis NiceAxis(double low, double high, int maxIntervals);

// The logarithmic axis over positive [low, high] in at most maxIntervals intervals
// (taken as 1 when smaller) between labelled ticks. A range within one power of ten of
// itself is widened to the decades either side.
Axis LogAxis(double low, double high, int maxIntervals);

// LogAxis when `logarithmic`, else NiceAxis.
Axis ChooseAxis(double low, double high, bool logarithmic, int maxIntervals);

// How far along the axis a value lies: 0 at low, 1 at high, in decades on a logarithmic
// axis. Values off the axis give fractions below 0 or above 1.
double AxisFraction(const Axis& axis, double value);

// The labelled tick values from low to high: whole multiples of the step, or on a
// logarithmic axis the powers of ten `step` decades apart (with 2 and 5 on a one-decade
// axis). At most kMostIntervals + 1 of them: an axis whose step is too fine for that
// gives just its ends.
std::vector<double> TickValues(const Axis& axis);

// The labelled ticks from low to high (give or take a billionth of the span, for ticks a
// hair off an edge): those of an axis wider than what is drawn, as on a map whose edges
// are the area's own.
std::vector<double> TicksWithin(const Axis& axis, double low, double high);

// The unlabelled ticks between the labelled ones, from low to high: on a logarithmic axis
// with a tick every decade, 2 to 9 times each decade; with a tick every 2 to 10 decades,
// the decades between; every 20 to 100, each tenth decade between, and so on by powers of
// ten. None on an axis in equal steps.
std::vector<double> MinorTickValues(const Axis& axis);

// A tick label as short as the step allows: "0.25", "10", "-3", "1.5e+07"; no trailing
// zeros, no "-0".
std::string FormatTick(double value, double step);

// The label of one of the axis' ticks: FormatTick's on an axis in equal steps; on a
// logarithmic axis in six significant digits, written out from 0.0001 to 100000 and as
// "1e+06" or "2e-05" past them.
std::string TickLabel(const Axis& axis, double value);
