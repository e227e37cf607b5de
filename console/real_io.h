// Number entry and display: WriteReal and ReadReal with its one line buffer.
#pragma once

#include <cstddef>
#include <string_view>

// Writes value in fixed notation: cut to 11 significant digits, rounded half away from
// zero to `decimals` places, padded on the left with blanks to `width`.
void WriteReal(double value, int width, int decimals);

// Returns the next number typed; fault 106 for anything that is not a number.
double ReadReal();

constexpr std::size_t kLineCapacity = 126;

// The text WriteReal would write, into out (NUL-terminated); returns its length.
// out must hold at least kRealTextCapacity characters.
constexpr std::size_t kRealTextCapacity = 400;
std::size_t FormatReal(double value, int width, int decimals, char* out);

// Parses one token of the number grammar; false when it is not a number or beyond range.
bool ParseNumber(std::string_view token, double* value);

// Forgets the rest of the current line (start of a run).
void ClearLineBuffer();
// What is left of the line buffer, for tests.
std::string_view LineBufferRest();
