#include "numbers/fixed_real.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "numbers/shortest_digits.h"

namespace {

constexpr int kSignificantDigits = 11;

// The powers of ten used below run from 10^0 to 10^kSignificantDigits (counts of 1 to 17 digits).
static_assert(kSignificantDigits < static_cast<int>(kPowersOfTen.size()));

// The first eleven significant digits of a (>= 0), its exact binary value rounded half away
// from zero, with the power of ten of the first one.
//
// The shortest digits S lie in the interval of reals that read back as a, which holds no
// decimal with fewer digits, nor one as long and nearer to a. With at most eleven digits, S
// is the eleven-digit decimal nearest a: the others are tens of thousands of units in the
// last place away. With more, S rounded at the eleventh digit is a rounded there unless a
// midpoint M between two eleven-digit decimals lies between a and S (a included) or on S.
// Off S, M would be a decimal of twelve digits in the interval and nearer to a than S,
// which the choice of S rules out. So only S = M, twelve digits ending in 5, is left, and
// there the side of a decides.
void SignificantDigits(double a, char (&digits)[kSignificantDigits], int* exponent) {
  std::fill(std::begin(digits), std::end(digits), '0');
  *exponent = 0;
  if (a == 0) return;
  const ShortestDecimal shortest = ShortestDigits(a);
  const int count = DigitCount(shortest.digits);
  *exponent = shortest.exponent + count - 1;
  std::uint64_t kept = shortest.digits;
  if (count > kSignificantDigits) {
    const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(count - kSignificantDigits)];
    const std::uint64_t rest = kept % scale;
    kept /= scale;
    if (rest > scale / 2 || (rest == scale / 2 && shortest.exactSide >= 0)) ++kept;
    if (kept == kPowersOfTen[kSignificantDigits]) {  // 9.9999999999x became 10.000000000
      kept /= 10;
      ++*exponent;
    }
  } else {
    kept *= kPowersOfTen[static_cast<std::size_t>(kSignificantDigits - count)];
  }
  for (int i = kSignificantDigits - 1; i >= 0; --i, kept /= 10)
    digits[i] = static_cast<char>('0' + kept % 10);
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
