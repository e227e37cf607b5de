// The screens' fixed notation, which the command line's tables share.
#pragma once

#include <cstddef>

// The text of value in fixed notation: cut to 11 significant digits, rounded half away
// from zero to `decimals` places, padded on the left with blanks to `width`; into out,
// NUL-terminated; returns its length. out must hold at least kRealTextCapacity characters.
constexpr std::size_t kRealTextCapacity = 400;
std::size_t FormatReal(double value, int width, int decimals, char* out);
