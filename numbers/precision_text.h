// printf's notations with a precision, as the command line writes rounded figures: the
// exact binary value correctly rounded, the same characters as to_chars with a precision.
// The program never leaves the "C" locale, so the point is always '.'.
#pragma once

#include <string>

// decimals (>= 0) places after the point, as %.*f: 2.517, 1235, 100000000000000000000.
std::string FixedText(double value, int decimals);

// significant (>= 1) figures without trailing zeros, as %.*g: 100, 1.62773, 1e-08.
std::string GeneralText(double value, int significant);
