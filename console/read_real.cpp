#include <charconv>
#include <cmath>

#include "console/console.h"
#include "console/real_io.h"
#include "console/run_time_error.h"

namespace {

// The one line buffer of the run: the typed line and how far numbers have been taken from it.
// lineCut: characters other than blanks were typed past its end and lost; the number they
// belonged to is not read as what is left of it.
char line[kLineCapacity];
std::size_t lineLength = 0;
std::size_t linePosition = 0;
bool lineCut = false;

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// Power of ten of the leading digit of a non-zero mantissa, before the exponent is applied.
long LeadingPower(std::string_view integerDigits, std::string_view fractionDigits) {
  const std::size_t firstInteger = integerDigits.find_first_not_of('0');
  if (firstInteger != std::string_view::npos)
    return static_cast<long>(integerDigits.size() - firstInteger) - 1;
  return -static_cast<long>(fractionDigits.find_first_not_of('0')) - 1;
}

long SaturatedExponent(std::string_view digits, bool negative) {
  long exponent = 0;
  for (char ch : digits) exponent = std::min(exponent * 10 + (ch - '0'), 100000L);
  return negative ? -exponent : exponent;
}

void EraseEchoedChar() {
  const int x = WhereX();
  const int y = WhereY();
  if (x > 1) {
    GotoXY(x - 1, y);
    WriteText(" ");
    GotoXY(x - 1, y);
  }
  // At column 1 the character went with the row scrolled away; only the buffer forgets it.
}

// Keeps a typed character and echoes it; past the end of the line it is lost.
void AddToLine(char ch) {
  if (lineLength == kLineCapacity) {
    lineCut = lineCut || ch != ' ';
    return;
  }
  line[lineLength++] = ch;
  WriteText(std::string_view(&line[lineLength - 1], 1));
}

// Reads keys up to Enter. A tab is a blank; other control keys and keys without a character
// are ignored. Erasing leaves the line as it shows, so it is no longer cut.
void ReadLine() {
  lineLength = linePosition = 0;
  lineCut = false;
  for (;;) {
    const auto ch = static_cast<unsigned char>(ReadKey());
    if (ch == '\r' || ch == '\n') {
      WriteLine();
      return;
    }
    if (ch == '\b' || ch == 0x7F) {
      if (lineLength > 0) --lineLength, EraseEchoedChar();
      lineCut = false;
    } else if (ch == 0x1B) {
      while (lineLength > 0) --lineLength, EraseEchoedChar();
      lineCut = false;
    } else if (ch == '\t') {
      AddToLine(' ');
    } else if (ch >= ' ' && ch <= '~') {
      AddToLine(static_cast<char>(ch));
    }
  }
}

}  // namespace

bool ParseNumber(std::string_view token, double* value) {
  std::size_t i = 0;
  const bool negative = i < token.size() && token[i] == '-';
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t integerStart = i;
  i = SkipDigits(token, i);
  const std::string_view integerDigits = token.substr(integerStart, i - integerStart);
  const bool point = i < token.size() && token[i] == '.';
  if (point) ++i;
  const std::size_t fractionStart = i;
  i = SkipDigits(token, i);
  const std::string_view fractionDigits = token.substr(fractionStart, i - fractionStart);
  if (!point && integerDigits.empty()) return false;
  std::string_view exponentDigits;
  bool negativeExponent = false;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    negativeExponent = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    i = SkipDigits(token, i);
    exponentDigits = token.substr(exponentStart, i - exponentStart);
    if (exponentDigits.empty()) return false;
  }
  if (i != token.size()) return false;

  if (integerDigits.empty() && fractionDigits.empty()) {  // a point alone reads as 0
    *value = negative ? -0.0 : 0.0;
    return true;
  }
  // from_chars reads the rest of the grammar whatever the locale, but not a leading plus.
  const std::string_view digits = token[0] == '+' ? token.substr(1) : token;
  double parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed,
                                            std::chars_format::general);
  if (end != digits.data() + digits.size()) return false;
  if (error == std::errc::result_out_of_range) {
    const long power = LeadingPower(integerDigits, fractionDigits) +
                       SaturatedExponent(exponentDigits, negativeExponent);
    if (power >= 0) return false;    // beyond the largest double
    parsed = negative ? -0.0 : 0.0;  // below the smallest: reads as zero
  } else if (error != std::errc() || !std::isfinite(parsed)) {
    return false;
  }
  *value = parsed;
  return true;
}

// A cut line ends in the number that lost characters, even when they were all it had.
double ReadReal() {
  for (;;) {
    while (linePosition < lineLength && line[linePosition] == ' ') ++linePosition;
    if (linePosition < lineLength || lineCut) break;
    ReadLine();
  }
  const std::size_t start = linePosition;
  while (linePosition < lineLength && line[linePosition] != ' ') ++linePosition;
  const bool lostCharacters = lineCut && linePosition == lineLength;
  double value = 0;
  if (lostCharacters || !ParseNumber(std::string_view(line + start, linePosition - start), &value))
    RunTimeError(kInvalidNumber);
  return value;
}

void ClearLineBuffer() {
  lineLength = linePosition = 0;
  lineCut = false;
}

std::string_view LineBufferRest() {
  return std::string_view(line + linePosition, lineLength - linePosition);
}
