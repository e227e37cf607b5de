#include "commands/survey_readings.h"

#include <cmath>
#include <cstddef>

#include "numbers/number_grammar.h"

namespace {

// The spacing columns a header may name, with metres per unit.
struct SpacingColumn {
  std::string_view name;
  double metres;
};
constexpr SpacingColumn kSpacingColumns[] = {{"spacing_m", 1},
                                             {"spacing_mm", 0.001},
                                             {"spacing_cm", 0.01},
                                             {"spacing_in", 0.0254},
                                             {"spacing_ft", 0.3048}};
constexpr std::string_view kResistanceColumn = "resistance_ohm";

// Reads CSV records one at a time: fields split at commas, a field in double quotes may
// hold commas, line ends and doubled quotes.
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
  }

  // The next record into fields; false at the end, or with *bad for a quote left open.
  bool Next(std::vector<std::string>* fields, bool* bad) {
    fields->clear();
    if (at_ >= text_.size()) return false;
    ++line_;
    fields->emplace_back();
    bool quoted = false;
    while (at_ < text_.size()) {
      const char ch = text_[at_++];
      if (quoted) {
        if (ch != '"') {
          if (ch == '\n') ++line_;
          fields->back() += ch;
        } else if (at_ < text_.size() && text_[at_] == '"') {
          fields->back() += '"';
          ++at_;
        } else {
          quoted = false;
        }
      } else if (ch == '"') {
        quoted = true;
      } else if (ch == ',') {
        fields->emplace_back();
      } else if (ch == '\n') {
        break;
      } else if (ch != '\r' || (at_ < text_.size() && text_[at_] != '\n')) {
        fields->back() += ch;
      }
    }
    *bad = quoted;
    return true;
  }

  int line() const { return line_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsBlank(const std::vector<std::string>& fields) {
  return fields.size() == 1 && Trimmed(fields[0]).empty();
}

std::string OnLine(int line, const std::string& problem) {
  return "line " + std::to_string(line) + ": " + problem;
}

// Where the header names the two columns; false with the problem.
bool FindColumns(const std::vector<std::string>& header, std::size_t* spacing, double* metres,
                 std::size_t* resistance, std::string* problem) {
  bool haveSpacing = false, haveResistance = false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = Trimmed(header[i]);
    for (const SpacingColumn& column : kSpacingColumns)
      if (name == column.name && !haveSpacing) {
        *spacing = i;
        *metres = column.metres;
        haveSpacing = true;
      }
    if (name == kResistanceColumn && !haveResistance) {
      *resistance = i;
      haveResistance = true;
    }
  }
  if (haveSpacing && haveResistance) return true;
  *problem = std::string("the header names no ") +
             (haveSpacing ? "resistance_ohm column"
                          : "spacing column (spacing_m, spacing_mm, spacing_cm, spacing_in or "
                            "spacing_ft)");
  return false;
}

bool ReadField(const std::vector<std::string>& fields, std::size_t column, int line, double* value,
               std::string* problem) {
  if (column >= fields.size()) {
    *problem = OnLine(line, "too few fields");
    return false;
  }
  const std::string_view text = Trimmed(fields[column]);
  if (ParseNumber(text, value)) return true;
  *problem = OnLine(line, std::string("'").append(text).append("' is not a number"));
  return false;
}

}  // namespace

bool ParseSurveyCsv(std::string_view text, SurveyReadings* readings, std::string* problem) {
  CsvRecords records(text);
  std::vector<std::string> fields;
  bool bad = false;
  while (records.Next(&fields, &bad) && !bad && IsBlank(fields)) continue;
  if (bad) return *problem = OnLine(records.line(), "a quote is left open"), false;
  if (fields.empty()) return *problem = "no header: the file is empty", false;
  std::size_t spacingColumn = 0, resistanceColumn = 0;
  double metres = 1;
  if (!FindColumns(fields, &spacingColumn, &metres, &resistanceColumn, problem)) return false;
  SurveyReadings read;
  while (records.Next(&fields, &bad)) {
    if (bad) return *problem = OnLine(records.line(), "a quote is left open"), false;
    if (IsBlank(fields)) continue;
    double spacing = 0, resistance = 0;
    if (!ReadField(fields, spacingColumn, records.line(), &spacing, problem) ||
        !ReadField(fields, resistanceColumn, records.line(), &resistance, problem))
      return false;
    read.spacings.push_back(spacing * metres);
    read.resistances.push_back(resistance);
  }
  *readings = std::move(read);
  return true;
}

std::string ReadingsProblem(const SurveyReadings& readings) {
  if (readings.spacings.size() != readings.resistances.size())
    return std::to_string(readings.spacings.size()) + " spacings and " +
           std::to_string(readings.resistances.size()) +
           " resistances: give one resistance for each spacing";
  if (readings.spacings.size() < 3)
    return "a fit of two layers needs at least three readings; there " +
           std::string(readings.spacings.size() == 1 ? "is " : "are ") +
           std::to_string(readings.spacings.size());
  for (std::size_t i = 0; i < readings.spacings.size(); ++i)
    if (!(readings.spacings[i] > 0 && readings.resistances[i] > 0 &&
          std::isfinite(readings.spacings[i])))
      return "reading " + std::to_string(i + 1) + ": a spacing and a resistance must be above zero";
  return "";
}
