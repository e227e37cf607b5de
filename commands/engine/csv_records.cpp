/*
 * Splits CSV text in one forward pass, a quote flag deciding whether separators and line ends
 * count. The separator is chosen from the text first, then handed to the reader, which keeps its
 * place between calls. The reader holds only a view, so the text must outlive it.
 */
#include "commands/engine/csv_records.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

bool IsBlankCharacter(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\r';
}

}  // namespace

char CsvSeparator(std::string_view text) {
  bool quoted = false, seen = false;
  for (const char ch : WithoutMark(text)) {
    if (ch == '"') quoted = !quoted;  // a doubled quote turns it off and on again
    if (quoted) continue;
    if (ch == ';') return ';';
    // Blank lines leave seen false, so the search goes on past them.
    if (ch == '\n' && seen) break;
    if (ch != '\n' && !IsBlankCharacter(ch)) seen = true;
  }
  return ',';
}

CsvRecords::CsvRecords(std::string_view text, char separator)
    : text_(WithoutMark(text)), separator_(separator) {}

bool CsvRecords::Next(std::vector<std::string>* fields, bool* open) {
  fields->clear();
  // A final line end adds no empty record.
  if (at_ >= text_.size()) return false;
  firstLine_ = ++lines_;
  fields->emplace_back();
  bool quoted = false;
  while (at_ < text_.size()) {
    const char ch = text_[at_++];
    if (quoted) {
      if (ch != '"') {
        if (ch == '\n') ++lines_;
        fields->back() += ch;
      } else if (at_ < text_.size() && text_[at_] == '"') {
        fields->back() += '"';
        ++at_;
      } else {
        quoted = false;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == separator_) {
      fields->emplace_back();
    } else if (ch == '\n') {
      break;
    } else if (ch != '\r' || (at_ < text_.size() && text_[at_] != '\n')) {
      fields->back() += ch;  // a carriage return is dropped before a line end only
    }
  }
  *open = quoted;
  return true;
}
