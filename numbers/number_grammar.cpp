#include "numbers/number_grammar.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Whether token is an optional sign, digits with at most one point (at least one of them),
// and an optional exponent; digitless: it has no digit before the exponent.
bool MatchesGrammar(std::string_view token, bool* digitless) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t integerStart = i;
  i = SkipDigits(token, i);
  const std::size_t integerDigits = i - integerStart;
  const bool point = i < token.size() && token[i] == '.';
  if (point) ++i;
  const std::size_t fractionStart = i;
  i = SkipDigits(token, i);
  const std::size_t fractionDigits = i - fractionStart;
  if (!point && integerDigits == 0) return false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    i = SkipDigits(token, i);
    if (i == exponentStart) return false;
  }
  *digitless = integerDigits == 0 && fractionDigits == 0;
  return i == token.size();
}

}  // namespace

bool ParseNumber(std::string_view token, double* value) {
  bool digitless = false;
  if (!MatchesGrammar(token, &digitless)) return false;
  const bool negative = token[0] == '-';
  if (digitless) {  // a point alone reads as 0
    *value = negative ? -0.0 : 0.0;
    return true;
  }
  // strtod reads the grammar, leading plus included, correctly rounded; it wants the end
  // marked. A token of the line buffer fits the short copy.
  char shortCopy[128];
  std::string longCopy;
  const char* text = shortCopy;
  if (token.size() < sizeof shortCopy) {
    std::memcpy(shortCopy, token.data(), token.size());
    shortCopy[token.size()] = '\0';
  } else {
    longCopy = token;
    text = longCopy.c_str();
  }
  const double parsed = std::strtod(text, nullptr);
  if (std::isinf(parsed)) return false;  // beyond the largest double
  // Below the smallest subnormal it is zero, of the token's sign.
  *value = parsed == 0 ? (negative ? -0.0 : 0.0) : parsed;
  return true;
}
