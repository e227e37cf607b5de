// Number entry and display: WriteReal and ReadReal with its one line buffer. The text of
// a number and its grammar are numbers/'s FormatReal and ParseNumber.
#pragma once

#include <cstddef>

// Writes value as FormatReal does: cut to 11 significant digits, rounded half away from
// zero to `decimals` places, padded on the left with blanks to `width`.
void WriteReal(double value, int width, int decimals);

// Returns the next number typed, read by ParseNumber; fault 106 for anything that is not a
// number.
double ReadReal();

constexpr std::size_t kLineCapacity = 126;

// Forgets the rest of the current line (start of a run).
void ClearLineBuffer();
