/*
 * Reads pairs of a length and a resistance from CSV text. The header is the first record that is
 * not blank; it decides which two columns are read and in what unit the lengths stand, so columns
 * may come in any order and others are ignored. Rows are gathered in local lists and handed over
 * only when the whole text has been read. ReadReadingsFile loads the file, passes its text to
 * ParseReadingsCsv and puts the path in front of any message.
 */
#include "commands/engine/readings_csv.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "commands/engine/csv_records.h"
#include "commands/engine/readings_headings.h"
#include "commands/engine/whole_file.h"
#include "numbers/number_grammar.h"

namespace {

constexpr std::string_view kResistanceWord = "resistance";

// Where the header places the two values. Both searches must succeed before a row is read;
// lengthUnit is then not null.
struct Columns {
  std::size_t length = 0;
  std::size_t resistance = 0;
  const Unit* lengthUnit = nullptr;
};

// The result is a view into the caller's text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// True also for a record with no fields at all.
bool IsBlank(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string& field) { return Trimmed(field).empty(); });
}

std::string OnLine(int line, std::string_view problem) {
  return std::string("line ").append(std::to_string(line)).append(": ").append(problem);
}

std::string Quoted(std::string_view text) {
  return std::string("'").append(text).append("'");
}

// "distance_m (or _mm, _cm, _in, _ft) or a heading such as 'Distance (m)'"
std::string LengthHeadings(std::string_view word) {
  std::string example(word);
  // Capitalises by ASCII arithmetic, so the word must be non-empty and start with a lowercase
  // letter: "distance" becomes "Distance (m)".
  example[0] = static_cast<char>(example[0] - 'a' + 'A');
  return std::string(word).append("_m (or _mm, _cm, _in, _ft) or a heading such as ") +
         Quoted(example.append(" (m)"));
}

// The first heading that names the word with a unit of length; else the problem with the
// first that names it without one, or that there is none.
bool FindLengthColumn(const std::vector<std::string>& header, std::string_view word,
                      Columns* columns, std::string* problem) {
  problem->clear();
  for (std::size_t i = 0; i < header.size(); ++i) {
    const Heading heading = ReadHeading(header[i], word);
    if (!heading.names) continue;
    // A fitting heading ends the search, even after an earlier one has left a message in *problem;
    // the return value tells success, not the text.
    if (const Unit* unit = LengthUnit(heading.unit); unit != nullptr) {
      columns->length = i;
      columns->lengthUnit = unit;
      return true;
    }
    // The first misfit is the one reported, but the search goes on: of "distance" and
    // "distance_m", the second is taken.
    if (!problem->empty()) continue;
    const std::string named = "the heading " + Quoted(Trimmed(header[i]));
    *problem = heading.unit.empty() ? named + " gives no unit, and feet are not metres: write " +
                                          LengthHeadings(word)
                                    : named + ": " + Quoted(heading.unit) +
                                          " is not a unit of length; give m, mm, cm, in or ft";
  }
  // Still empty only when no heading named the word.
  if (problem->empty())
    *problem = std::string("the header names no ").append(word).append(" column: expected ") +
               LengthHeadings(word);
  return false;
}

// The first heading that names a resistance in ohms, or with no unit (then ohms).
bool FindResistanceColumn(const std::vector<std::string>& header, Columns* columns,
                          std::string* problem) {
  problem->clear();
  for (std::size_t i = 0; i < header.size(); ++i) {
    const Heading heading = ReadHeading(header[i], kResistanceWord);
    if (!heading.names) continue;
    // A bare "resistance" is accepted where a bare length is not, because ohms are the only unit
    // taken here.
    if (heading.unit.empty() || IsOhms(heading.unit)) {
      columns->resistance = i;
      return true;
    }
    if (problem->empty())
      *problem = "the heading " + Quoted(Trimmed(header[i])) + ": " + Quoted(heading.unit) +
                 " is not a unit of resistance; give ohm or Ω";
  }
  if (problem->empty())
    *problem =
        "the header names no resistance column: expected resistance_ohm or a heading such as "
        "'Resistance (ohm)'";
  return false;
}

bool ReadField(const std::vector<std::string>& fields, std::size_t column, std::string_view what,
               bool decimalComma, int line, double* value, std::string* problem) {
  // The comma operator sets the message and then yields false, here and in the returns like it
  // below. A row may be shorter than the header as long as it reaches the two columns in use.
  if (column >= fields.size()) return *problem = OnLine(line, "too few fields"), false;
  const std::string_view text = Trimmed(fields[column]);
  if (text.empty())
    return *problem = OnLine(line, std::string("no ").append(what).append(" in its column")), false;
  std::string number(text);
  // Works on a copy: "3,5" is parsed as 3.5, while a message still quotes the field as it was
  // written.
  if (decimalComma) std::replace(number.begin(), number.end(), ',', '.');
  if (ParseNumber(number, value)) return true;
  *problem = OnLine(line, Quoted(text).append(" is not a number"));
  return false;
}

}  // namespace

bool ParseReadingsCsv(std::string_view text, std::string_view lengthWord,
                      std::vector<double>* metres, std::vector<double>* ohms, std::string* problem,
                      TypedLengths* typed) {
  // The separator also settles the decimal sign: only with semicolons between fields is a comma
  // inside one read as a decimal point.
  const char separator = CsvSeparator(text);
  CsvRecords records(text, separator);
  std::vector<std::string> fields;
  bool open = false;
  while (records.Next(&fields, &open) && !open && IsBlank(fields)) continue;
  if (open) return *problem = OnLine(records.line(), "a quote is left open"), false;
  if (fields.empty()) return *problem = "no header: the file is empty", false;
  Columns columns;
  if (!FindLengthColumn(fields, lengthWord, &columns, problem) ||
      !FindResistanceColumn(fields, &columns, problem))
    return false;
  // Kept apart from the caller's lists, so a bad last line leaves those unchanged.
  std::vector<double> written, lengths, resistances;
  while (records.Next(&fields, &open)) {
    if (open) return *problem = OnLine(records.line(), "a quote is left open"), false;
    // Blank records are skipped anywhere, not just at the end.
    if (IsBlank(fields)) continue;
    double length = 0, resistance = 0;
    if (!ReadField(fields, columns.length, lengthWord, separator == ';', records.line(), &length,
                   problem) ||
        !ReadField(fields, columns.resistance, kResistanceWord, separator == ';', records.line(),
                   &resistance, problem))
      return false;
    // The length as typed is kept beside the converted one: 10 in a column of feet stays 10 here
    // and goes into lengths as 3.048.
    written.push_back(length);
    lengths.push_back(ToOwnUnit(*columns.lengthUnit, length));
    resistances.push_back(resistance);
  }
  // Appended in equal numbers, so a length and its resistance share an index if the two lists were
  // equally long before. A header without rows appends nothing and still returns true.
  metres->insert(metres->end(), lengths.begin(), lengths.end());
  ohms->insert(ohms->end(), resistances.begin(), resistances.end());
  if (typed != nullptr) {
    typed->values.insert(typed->values.end(), written.begin(), written.end());
    typed->unit = columns.lengthUnit;
  }
  return true;
}

bool ReadReadingsFile(const char* path, std::string_view lengthWord, std::vector<double>* metres,
                      std::vector<double>* ohms, std::string* problem, TypedLengths* typed) {
  std::string named = "--readings '";  // piece by piece: GCC 12 misjudges "a" + string
  named.append(path).append("': ");
  std::string text;
  // The error is an errno value, which strerror puts into words; the parser is not reached.
  if (const int error = ReadWholeFile(path, kMostReadingsBytes, &text); error != 0) {
    *problem = named + "cannot read it: " + std::strerror(error);
    return false;
  }
  if (ParseReadingsCsv(text, lengthWord, metres, ohms, problem, typed)) return true;
  *problem = named + *problem;
  return false;
}
