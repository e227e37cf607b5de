// The number grammar of the screens and the command line: an optional sign, digits with at
// most one point, and an optional exponent (1.5e3, -.5, +2., 1E-3).
#pragma once

#include <string_view>

// Reads one token of the grammar as the nearest double; false when it is not a number or
// is beyond the largest double. Below the smallest it reads as zero of its sign; a point
// alone, with or without sign and exponent, reads as 0.
bool ParseNumber(std::string_view token, double* value);
