#include "console/real_io.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/console.h"
#include "console/run_time_error.h"

namespace {

constexpr int kSignificantDigits = 11;

// Prints a (> 0) as "d.ddd...e+XX" with `decimals` digits after the point; returns where
// the digits after the eleventh significant one begin.
const char* PrintScientific(double a, int decimals, char (&text)[800]) {
  const auto printed =
      std::to_chars(text, text + sizeof text - 1, a, std::chars_format::scientific, decimals);
  *printed.ptr = '\0';
  return text + 1 + kSignificantDigits;  // past the first digit, the point and ten more
}

// The first eleven significant digits of a (>= 0), rounded half away from zero, with the
// power of ten of the first one. Seventeen digits, correctly rounded, decide the rounding
// unless they end in 500000, where the exact binary value is printed instead: to_chars
// prints it whole when asked for enough digits (a double needs at most 767).
void SignificantDigits(double a, char (&digits)[kSignificantDigits], int* exponent) {
  std::fill(std::begin(digits), std::end(digits), '0');
  *exponent = 0;
  if (a == 0) return;
  char text[800];
  const char* rest = PrintScientific(a, 16, text);
  if (std::string_view(rest, 6) == "500000") rest = PrintScientific(a, 766, text);
  digits[0] = text[0];
  std::copy(text + 2, text + 2 + kSignificantDigits - 1, digits + 1);
  const bool roundUp = *rest >= '5';
  *exponent = std::atoi(std::strchr(rest, 'e') + 1);
  if (!roundUp) return;
  for (int i = kSignificantDigits - 1; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits[0] = '1';  // 9.9999999999x became 10.000000000
  ++*exponent;
}

}  // namespace

std::size_t FormatReal(double value, int width, int decimals, char* out) {
  decimals = std::clamp(decimals, 0, 60);
  width = std::clamp(width, 0, 300);
  char sig[kSignificantDigits];
  int exponent = 0;
  SignificantDigits(std::fabs(value), sig, &exponent);
  const auto digitOfPower = [&](int power) {
    const int i = exponent - power;
    return i >= 0 && i < kSignificantDigits ? sig[i] - '0' : 0;
  };

  // Digits from one spare place above the highest (for a carry) down to the last decimal.
  char digits[kRealTextCapacity];
  const int top = std::max(exponent, 0) + 1;
  int count = 0;
  for (int power = top; power >= -decimals; --power)
    digits[count++] = static_cast<char>('0' + digitOfPower(power));
  if (digitOfPower(-decimals - 1) >= 5) {
    int i = count - 1;
    while (digits[i] == '9') digits[i--] = '0';
    ++digits[i];
  }

  const int units = top;  // index of the units digit
  int first = 0;
  while (first < units && digits[first] == '0') ++first;
  const int length = (value < 0 ? 1 : 0) + (units - first + 1) + (decimals > 0 ? decimals + 1 : 0);
  std::size_t n = 0;
  for (int pad = length; pad < width; ++pad) out[n++] = ' ';
  if (value < 0) out[n++] = '-';
  for (int i = first; i <= units; ++i) out[n++] = digits[i];
  if (decimals > 0) {
    out[n++] = '.';
    for (int i = units + 1; i < count; ++i) out[n++] = digits[i];
  }
  out[n] = '\0';
  return n;
}

void WriteReal(double value, int width, int decimals) {
  char text[kRealTextCapacity];
  WriteText(std::string_view(text, FormatReal(value, width, decimals, text)));
}
