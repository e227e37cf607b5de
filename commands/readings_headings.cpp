#include "commands/readings_headings.h"

namespace {

struct LengthUnit {
  std::string_view name;
  double metres;
};
constexpr LengthUnit kLengthUnits[] = {
    {"m", 1},         {"metre", 1},          {"metres", 1},          {"meter", 1},
    {"meters", 1},    {"mm", 0.001},         {"millimetres", 0.001}, {"millimeters", 0.001},
    {"cm", 0.01},     {"centimetres", 0.01}, {"centimeters", 0.01},  {"in", 0.0254},
    {"inch", 0.0254}, {"inches", 0.0254},    {"ft", 0.3048},         {"foot", 0.3048},
    {"feet", 0.3048},
};

// The Greek capital omega and the ohm sign, which Unicode keeps apart.
constexpr std::string_view kOhmUnits[] = {"ohm", "ohms", "\xCE\xA9", "\xE2\x84\xA6"};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Letters A to Z made small; the bytes of other letters (Ω) as they are.
std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower;
}

// The unit between the brackets of "(unit)" or "[unit]"; false for anything else.
bool Bracketed(std::string_view text, std::string_view* unit) {
  if (text.size() < 2) return false;
  const bool round = text.front() == '(' && text.back() == ')';
  const bool square = text.front() == '[' && text.back() == ']';
  if (!round && !square) return false;
  *unit = Trimmed(text.substr(1, text.size() - 2));
  return true;
}

}  // namespace

Heading ReadHeading(std::string_view text, std::string_view word) {
  const std::string_view written = Trimmed(text);
  if (!AsciiLower(written).starts_with(word)) return {};
  const std::string_view rest = written.substr(word.size());
  if (rest.empty()) return {true, ""};
  if (rest.front() == '_') return {true, std::string(rest.substr(1))};
  // Only a blank or a bracket ends the word: "distances" and "spacing2" are other columns.
  const bool wordEnds =
      rest.front() == ' ' || rest.front() == '\t' || rest.front() == '(' || rest.front() == '[';
  std::string_view unit;
  if (wordEnds && Bracketed(Trimmed(rest), &unit)) return {true, std::string(unit)};
  return {};
}

double MetresPerUnit(std::string_view unit) {
  const std::string lower = AsciiLower(unit);
  for (const LengthUnit& known : kLengthUnits)
    if (lower == known.name) return known.metres;
  return 0;
}

bool IsOhms(std::string_view unit) {
  const std::string lower = AsciiLower(unit);
  for (const std::string_view known : kOhmUnits)
    if (lower == known) return true;
  return false;
}
