// Schubfach (Raffaello Giulietti, "The Schubfach way to render doubles", 2020): the value
// c x 2^q is scaled by 10^-k with k = floor(log10(2^q)), so that its rounding interval spans
// at least one and fewer than ten multiples of 10^k. Of the decimals there, the one that is
// also a multiple of 10^(k+1) is the shortest; else the multiple of 10^k nearest the value.
// The scaling multiplies by a 128-bit approximation of 10^-k from above and keeps
// floor(x) with a sticky last bit ("round to odd"): exact for the comparisons with even
// numbers the choice makes.
#include "numbers/shortest_digits.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

__extension__ typedef unsigned __int128 Uint128;

// ----- The powers of ten, worked out by the compiler -----

// 10^e = beta x 2^r with 2^127 <= beta < 2^128; g = floor(beta) + 1, so beta < g.
struct PowerOfTen {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

constexpr int kLeastPower = -292;    // 10^-k for the largest doubles
constexpr int kGreatestPower = 324;  // and for the smallest subnormals
constexpr int kPowerCount = kGreatestPower - kLeastPower + 1;

// floor(e x log2(10)) for |e| <= 1650 or so; checked against the exact powers below.
constexpr int FloorLog2Pow10(int e) {
  return (e * 1741647) >> 19;
}

// floor(q x log10(2)) and floor(log10(3/4 x 2^q)) for every exponent of a double.
constexpr int FloorLog10Pow2(int q) {
  return (q * 1262611) >> 22;
}
constexpr int FloorLog10ThreeQuartersPow2(int q) {
  return (q * 1262611 - 524031) >> 22;
}

// An unsigned integer of N 64-bit words, the lowest first: wide enough for 5^324 and 2^832.
template <int N>
struct Wide {
  std::uint64_t word[N]{};

  constexpr void MultiplyBy5() {
    std::uint64_t carry = 0;
    for (std::uint64_t& w : word) {
      const Uint128 product = Uint128{w} * 5 + carry;
      w = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
  }

  constexpr void DivideBy5() {
    std::uint64_t remainder = 0;
    for (int i = N - 1; i >= 0; --i) {
      const Uint128 part = (Uint128{remainder} << 64) | word[i];
      word[i] = static_cast<std::uint64_t>(part / 5);
      remainder = static_cast<std::uint64_t>(part % 5);
    }
  }

  constexpr int BitLength() const {
    for (int i = N - 1; i >= 0; --i)
      if (word[i] != 0) return 64 * i + static_cast<int>(std::bit_width(word[i]));
    return 0;
  }

  // The 64 bits from bit `from` up.
  constexpr std::uint64_t Bits64(int from) const {
    const int i = from / 64;
    const int shift = from % 64;
    const std::uint64_t low = i < N ? word[i] >> shift : 0;
    const std::uint64_t high = shift != 0 && i + 1 < N ? word[i + 1] << (64 - shift) : 0;
    return low | high;
  }

  // floor(this / 2^from) when that is below 2^128.
  constexpr Uint128 Bits128(int from) const {
    return (Uint128{Bits64(from + 64)} << 64) | Bits64(from);
  }
};

constexpr PowerOfTen Above(Uint128 floorBeta) {
  const Uint128 g = floorBeta + 1;
  return {static_cast<std::uint64_t>(g >> 64), static_cast<std::uint64_t>(g)};
}

struct PowerTable {
  PowerOfTen power[kPowerCount];
  bool sound = true;  // every g in [2^127, 2^128), every FloorLog2Pow10 exact
};

constexpr PowerTable MakePowerTable() {
  PowerTable table;
  constexpr int kTwoPower = 832;  // at least 127 + bit length of 5^-kLeastPower
  Wide<12> five;                  // 5^n
  Wide<14> inverse;               // floor(2^kTwoPower / 5^n)
  five.word[0] = 1;
  inverse.word[kTwoPower / 64] = std::uint64_t{1} << (kTwoPower % 64);
  for (int n = 0; n <= kGreatestPower; ++n) {
    const int bits = five.BitLength();  // 2^(bits-1) <= 5^n < 2^bits
    // 10^n = 5^n x 2^n: beta is 5^n scaled to 128 bits.
    const Uint128 up = bits <= 128 ? five.Bits128(0) << (128 - bits) : five.Bits128(bits - 128);
    table.power[n - kLeastPower] = Above(up);
    table.sound = table.sound && FloorLog2Pow10(n) == n + bits - 1;
    if (n > 0 && -n >= kLeastPower) {
      // 10^-n = 2^(-n-bits-127) x 2^(bits+127) / 5^n, and 5^n is no power of two.
      table.power[-n - kLeastPower] = Above(inverse.Bits128(kTwoPower - bits - 127));
      table.sound = table.sound && FloorLog2Pow10(-n) == -n - bits;
    }
    five.MultiplyBy5();
    inverse.DivideBy5();
  }
  for (const PowerOfTen& p : table.power) table.sound = table.sound && p.hi >> 63 == 1;
  return table;
}

constexpr PowerTable kPowers = MakePowerTable();
static_assert(kPowers.sound);

// floor(g x cp / 2^128), its last bit set when the product has more below.
std::uint64_t RoundToOdd(const PowerOfTen& g, std::uint64_t cp) {
  const Uint128 low = Uint128{g.lo} * cp;
  const Uint128 high = Uint128{g.hi} * cp + (low >> 64);
  const auto top = static_cast<std::uint64_t>(high >> 64);
  const auto middle = static_cast<std::uint64_t>(high);
  return top | std::uint64_t{middle != 0};
}

std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

int Compare(std::uint64_t a, std::uint64_t b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

ShortestDecimal WithoutTrailingZeros(ShortestDecimal d) {
  while (d.digits % 10 == 0) {
    d.digits /= 10;
    ++d.exponent;
  }
  return d;
}

// ----- Writing the digits -----

constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WritePair(char* out, std::uint32_t pair) {
  std::memcpy(out, &kDigitPairs[2 * pair], 2);
}

// The four digits of part (< 10^4) at out: its two pairs split with one multiplication,
// floor(x / 100) being (x x 5243) >> 19 for every x below 10^4.
void WriteFour(char* out, std::uint32_t part) {
  const std::uint32_t high = (part * 5243) >> 19;
  WritePair(out, high);
  WritePair(out + 2, part - 100 * high);
}

// The last `count` decimal digits of value, with leading zeros, at out.
void WriteDigits(char* out, std::uint64_t value, int count) {
  char* p = out + count;
  while (p - out >= 8 && value >= 100000000) {  // eight digits at a time in 32 bits
    const auto part = static_cast<std::uint32_t>(value % 100000000);
    value /= 100000000;
    const std::uint32_t high = part / 10000;
    WriteFour(p -= 4, part - 10000 * high);
    WriteFour(p -= 4, high);
  }
  // Fewer than eight places are left, or value is below 10^8: it fits in 32 bits.
  auto rest = static_cast<std::uint32_t>(value);
  while (p - out >= 2) {
    WritePair(p -= 2, rest % 100);
    rest /= 100;
  }
  if (p > out) *--p = static_cast<char>('0' + rest % 10);
}

char* WriteScientific(char* out, std::uint64_t digits, int count, int power) {
  WriteDigits(out + 1, digits, count);
  out[0] = out[1];
  if (count > 1) {
    out[1] = '.';
    out += count + 1;
  } else {
    out += 1;
  }
  *out++ = 'e';
  *out++ = power < 0 ? '-' : '+';
  auto magnitude = static_cast<std::uint32_t>(power < 0 ? -power : power);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  WritePair(out, magnitude);
  return out + 2;
}

// The exact digits of the whole number c x 2^q, 0 < q <= 74.
char* WriteWhole(char* out, std::uint64_t c, int q) {
  const Uint128 whole = Uint128{c} << q;
  const auto high = static_cast<std::uint64_t>(whole / kPowersOfTen[19]);  // fits: whole < 2^127
  const auto low = static_cast<std::uint64_t>(whole % kPowersOfTen[19]);
  if (high == 0) {
    const int count = DigitCount(low);
    WriteDigits(out, low, count);
    return out + count;
  }
  const int count = DigitCount(high);
  WriteDigits(out, high, count);
  WriteDigits(out + count, low, 19);
  return out + count + 19;
}

// Fixed notation of digits x 10^(power - count + 1), which is `bits` (of |value|) read to
// the shortest; whole numbers from 2^53 up show the exact value instead of trailing zeros.
char* WriteFixed(char* out, std::uint64_t bits, std::uint64_t digits, int count, int power) {
  if (power < 0) {
    out[0] = '0';
    out[1] = '.';
    // Either notation's choice leaves at most three zeros here; four are written in one move.
    std::memcpy(out + 2, "0000", 4);
    out += 1 - power;
    WriteDigits(out, digits, count);
    return out + count;
  }
  if (power >= count - 1) {
    const int q = static_cast<int>(bits >> 52) - 1075;
    if (q > 0)
      return WriteWhole(out, (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52, q);
    WriteDigits(out, digits, count);
    std::memset(out + count, '0', static_cast<std::size_t>(power - count + 1));
    return out + power + 1;
  }
  // All the digits one place on, then the whole part back before the point: no division.
  WriteDigits(out + 1, digits, count);
  std::memmove(out, out + 1, static_cast<std::size_t>(power + 1));
  out[power + 1] = '.';
  return out + count + 1;
}

enum class Choice { kShorter, kLikeG };

char* Write(char* out, double value, Choice choice) {
  const std::uint64_t bits = BitsOf(value);
  if (bits >> 63 != 0) *out++ = '-';
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  if (magnitude >= std::uint64_t{0x7FF} << 52) {
    std::memcpy(out, magnitude == std::uint64_t{0x7FF} << 52 ? "inf" : "nan", 3);
    return out + 3;
  }
  if (magnitude == 0) {
    *out = '0';
    return out + 1;
  }
  const ShortestDecimal d = ShortestDigits(value);
  const int count = DigitCount(d.digits);
  const int power = d.exponent + count - 1;  // of the first digit
  bool fixed = false;
  if (choice == Choice::kLikeG) {
    fixed = power >= -4 && power < 6;
  } else {
    const int fixedLength = power < 0            ? count + 1 - power
                            : power >= count - 1 ? power + 1
                                                 : count + 1;
    const int scientificLength =
        count + (count > 1 ? 1 : 0) + 2 + (power <= -100 || power >= 100 ? 3 : 2);
    fixed = fixedLength <= scientificLength;
  }
  return fixed ? WriteFixed(out, magnitude, d.digits, count, power)
               : WriteScientific(out, d.digits, count, power);
}

}  // namespace

int DigitCount(std::uint64_t value) {
  // floor(log10(2^bits)) with bits the bit length: the count, or one less.
  const int estimate = (static_cast<int>(std::bit_width(value | 1)) * 1233) >> 12;
  return estimate + (value >= kPowersOfTen[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

ShortestDecimal ShortestDigits(double value) {
  const std::uint64_t bits = BitsOf(value);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t c = fraction;
  int q = -1074;
  if (biased != 0) {
    c = fraction | std::uint64_t{1} << 52;
    q = biased - 1075;
    if (q <= 0 && q > -53 && (c & ((std::uint64_t{1} << -q) - 1)) == 0)
      return WithoutTrailingZeros({c >> -q, 0, 0});  // a whole number below 2^53
  }

  // The rounding interval in quarters of 2^q: [cbl, cbr] around cb, its ends included when
  // c is even (reading rounds a tie to the even neighbour). At a power of two the lower
  // neighbour is half as far.
  const bool even = c % 2 == 0;
  const bool lowerCloser = fraction == 0 && biased > 1;
  const std::uint64_t cb = 4 * c;
  const std::uint64_t cbl = cb - 2 + std::uint64_t{lowerCloser};
  const std::uint64_t cbr = cb + 2;

  const int k = lowerCloser ? FloorLog10ThreeQuartersPow2(q) : FloorLog10Pow2(q);
  const int h = q + FloorLog2Pow10(-k) + 1;  // 1 to 4
  const PowerOfTen& g = kPowers.power[-k - kLeastPower];
  const std::uint64_t vbl = RoundToOdd(g, cbl << h);
  const std::uint64_t vb = RoundToOdd(g, cb << h);
  const std::uint64_t vbr = RoundToOdd(g, cbr << h);
  const std::uint64_t lower = vbl + std::uint64_t{!even};
  const std::uint64_t upper = vbr - std::uint64_t{!even};

  // vb is 4 x value / 10^k: multiples of 4 are multiples of 10^k.
  const std::uint64_t s = vb / 4;
  if (s >= 10) {
    const std::uint64_t sp = s / 10;
    const bool upInside = lower <= 40 * sp;
    const bool wpInside = 40 * sp + 40 <= upper;
    if (upInside != wpInside) {  // never both: the interval is narrower than 10^(k+1)
      const std::uint64_t t = sp + std::uint64_t{wpInside};
      return WithoutTrailingZeros({t, k + 1, Compare(vb, 40 * t)});
    }
  }
  const bool uInside = lower <= 4 * s;
  const bool wInside = 4 * s + 4 <= upper;
  std::uint64_t t = s + std::uint64_t{wInside};
  if (uInside == wInside) {  // both: the nearer, on a tie the even one
    const std::uint64_t mid = 4 * s + 2;
    t = s + std::uint64_t{vb > mid || (vb == mid && (s & 1) != 0)};
  }
  return WithoutTrailingZeros({t, k, Compare(vb, 4 * t)});
}

char* WriteShortest(char* out, double value) {
  return Write(out, value, Choice::kShorter);
}

char* WriteShortestGeneral(char* out, double value) {
  return Write(out, value, Choice::kLikeG);
}
