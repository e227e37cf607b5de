#include "commands/engine/readings_headings.h"

namespace {

// The names of lengths spelled out, for the suffixes the options take.
struct SpelledUnit {
  std::string_view name;
  std::string_view suffix;
};
constexpr SpelledUnit kSpelledUnits[] = {
    {"metre", "m"},       {"metres", "m"},       {"meter", "m"},       {"meters", "m"},
    {"millimetre", "mm"}, {"millimetres", "mm"}, {"millimeter", "mm"}, {"millimeters", "mm"},
    {"centimetre", "cm"}, {"centimetres", "cm"}, {"centimeter", "cm"}, {"centimeters", "cm"},
    {"inch", "in"},       {"inches", "in"},      {"foot", "ft"},       {"feet", "ft"},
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

const Unit* LengthUnit(std::string_view name) {
  const std::string lower = AsciiLower(name);
  std::string_view suffix = lower;
  for (const SpelledUnit& spelled : kSpelledUnits)
    if (lower == spelled.name) suffix = spelled.suffix;
  for (const Unit& unit : UnitsOf(Quantity::kMetres))
    if (!unit.suffix.empty() && unit.suffix == suffix) return &unit;
  return nullptr;
}

bool IsOhms(std::string_view unit) {
  const std::string lower = AsciiLower(unit);
  for (const std::string_view known : kOhmUnits)
    if (lower == known) return true;
  return false;
}
