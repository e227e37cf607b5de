#include "commands/row_writer.h"

#include <algorithm>
#include <cstring>

#include "numbers/shortest_digits.h"

namespace {

constexpr std::string_view kColumnGap = "  ";

bool NeedsCsvQuotes(std::string_view text) {
  return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

bool ParseFormat(std::string_view text, OutputFormat* format) {
  if (text == "table") return *format = OutputFormat::kTable, true;
  if (text == "csv") return *format = OutputFormat::kCsv, true;
  if (text == "json") return *format = OutputFormat::kJson, true;
  return false;
}

bool ParseUnitsChoice(std::string_view text, UnitsChoice* choice) {
  if (text == "si") return *choice = UnitsChoice::kSi, true;
  if (text == "input") return *choice = UnitsChoice::kInput, true;
  return false;
}

int RowWriter::TableWidth(const Column& column) const {
  return std::max(column.width, static_cast<int>(std::strlen(column.name)));
}

void RowWriter::WritePadded(std::string_view text, int width, bool left, bool last) {
  const std::size_t pad = static_cast<std::size_t>(std::max(width, 0));
  if (!left)
    for (std::size_t n = text.size(); n < pad; ++n) out_.Append(' ');
  out_.Append(text);
  if (left && !last)
    for (std::size_t n = text.size(); n < pad; ++n) out_.Append(' ');
}

void RowWriter::WriteHeader() {
  if (format_ == OutputFormat::kJson) return;  // every JSON row names its own keys
  const bool csv = format_ == OutputFormat::kCsv;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const Column& column = columns_[i];
    if (i > 0) out_.Append(csv ? std::string_view(",") : kColumnGap);
    if (csv) {
      out_.Append(column.name);
    } else {
      WritePadded(column.name, TableWidth(column), column.type == ColumnType::kText,
                  i + 1 == columns_.size());
    }
  }
  out_.Append(csv ? "\r\n" : "\n");
}

void RowWriter::WriteRow(std::span<const RowCell> cells, std::size_t present,
                         std::string_view error) {
  switch (format_) {
    case OutputFormat::kTable:
      return WriteTableRow(cells, present, error);
    case OutputFormat::kCsv:
      return WriteCsvRow(cells, present);
    case OutputFormat::kJson:
      return WriteJsonRow(cells, present, error);
  }
}

namespace {

// A cell whose text in the row depends on its number alone.
bool PlainNumber(const RowCell& cell) {
  return !cell.absent && cell.text.empty();
}

}  // namespace

std::size_t RowWriter::ReusableHead(std::span<const RowCell> cells, std::size_t present) const {
  std::size_t reused = 0;
  const std::size_t usable = std::min(headUsable_, present);
  while (reused < usable && PlainNumber(cells[reused]) &&
         BitsOf(cells[reused].number) == headBits_[reused])
    ++reused;
  return reused;
}

RowWriter::RowStart RowWriter::StartRow(std::span<const RowCell> cells, std::size_t present) {
  const std::size_t reused = ReusableHead(cells, present);
  char* at = out_.Room(kHeadText);
  out_.Commit(static_cast<std::size_t>(CopyHead(at, reused) - at));
  return {reused, at, out_.Flushes()};
}

// The whole head is written, its last cell `last`: kept when it is all still in the buffer
// and fits.
void RowWriter::KeepHead(const RowStart& start, std::size_t last, std::span<const RowCell> cells) {
  headUsable_ = 0;
  if (out_.Flushes() != start.flushes || headEnds_[last] > kHeadText) return;
  std::memcpy(headText_, start.at, headEnds_[last]);
  while (headUsable_ <= last && PlainNumber(cells[headUsable_])) ++headUsable_;
}

void RowWriter::WriteTableRow(std::span<const RowCell> cells, std::size_t present,
                              std::string_view error) {
  const RowStart start = StartRow(cells, present);
  for (std::size_t i = start.reused; i < present; ++i) {
    const Column& column = columns_[i];
    if (i > 0) out_.Append(kColumnGap);
    const bool last = i + 1 == columns_.size();
    if (column.type == ColumnType::kText || !cells[i].text.empty() || cells[i].absent) {
      WritePadded(cells[i].text, TableWidth(column), column.type == ColumnType::kText, last);
    } else {
      WriteCached(i, cells[i], true);
    }
    EndCell(start, i, out_.End(), cells);
  }
  if (present < columns_.size()) {
    if (present > 0) out_.Append(kColumnGap);
    out_.Append(error);
  }
  out_.Append('\n');
}

std::size_t RowWriter::Format(char* at, std::size_t column, double value, bool rounded) const {
  if (!rounded) return static_cast<std::size_t>(WriteShortest(at, value) - at);
  return FormatReal(value, TableWidth(columns_[column]), columns_[column].decimals, at);
}

// The number's text worked out, written and kept in the column's cache.
char* RowWriter::WriteAfresh(char* at, std::size_t column, double value, bool rounded) {
  const std::size_t length = Format(at, column, value, rounded);
  if (column < kCachedColumns) cached_[column].Keep(BitsOf(value), at, length);
  return at + length;
}

// A text field, quoted when it holds a comma, a quote or a line end.
void RowWriter::WriteCsvText(std::string_view text) {
  if (!NeedsCsvQuotes(text)) return out_.Append(text);
  out_.Append('"');
  for (char ch : text) {
    if (ch == '"') out_.Append('"');
    out_.Append(ch);
  }
  out_.Append('"');
}

// The text of the cell's key, worked out on its first row.
char* RowWriter::WriteKeyed(char* at, std::size_t column, const RowCell& cell, bool rounded) {
  std::vector<CachedText>& texts = keyed_[column];
  if (texts.empty()) texts.resize(kKeyedValues + 1);
  CachedText& kept = texts[cell.key];
  if (kept.length != 0) return kept.CopyTo(at);
  const std::size_t length = Format(at, column, cell.number, rounded);
  kept.Keep(BitsOf(cell.number), at, length);
  return at + length;
}

void RowWriter::WriteCsvRow(std::span<const RowCell> cells, std::size_t present) {
  // The row goes straight into the buffer through one pointer, room for the head and a row
  // of numbers asked for once, and again after any text.
  const std::size_t room = kHeadText + columns_.size() * (1 + kCachedText) + 2;
  const std::size_t reused = ReusableHead(cells, present);
  char* start = out_.Room(room);
  const RowStart row = {reused, start, out_.Flushes()};
  char* at = CopyHead(start, reused);
  for (std::size_t i = reused; i < columns_.size(); ++i) {
    if (i > 0) *at++ = ',';
    if (i < present && !cells[i].absent) {
      if (columns_[i].type == ColumnType::kNumber) {
        at = WriteCached(at, i, cells[i], false);
      } else {
        out_.Commit(static_cast<std::size_t>(at - start));
        WriteCsvText(cells[i].text);
        start = at = out_.Room(room);
      }
    }  // else no value: an empty field
    EndCell(row, i, at, cells);
  }
  std::memcpy(at, "\r\n", 2);
  out_.Commit(static_cast<std::size_t>(at + 2 - start));
}

namespace {

void AppendJsonString(OutputBuffer& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.Append('"');
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out.Append('\\');
      out.Append(ch);
    } else if (byte < 0x20) {
      out.Append("\\u00");
      out.Append(kHex[byte >> 4]);
      out.Append(kHex[byte & 0xF]);
    } else {
      out.Append(ch);
    }
  }
  out.Append('"');
}

}  // namespace

void RowWriter::WriteJsonRow(std::span<const RowCell> cells, std::size_t present,
                             std::string_view error) {
  const RowStart start = StartRow(cells, present);
  if (start.reused == 0) out_.Append('{');
  for (std::size_t i = start.reused; i < columns_.size(); ++i) {
    if (i > 0) out_.Append(',');
    AppendJsonString(out_, columns_[i].name);
    out_.Append(':');
    if (i >= present || cells[i].absent) {
      out_.Append("null");
    } else if (columns_[i].type == ColumnType::kNumber) {
      WriteCached(i, cells[i], false);
    } else {
      AppendJsonString(out_, cells[i].text);
    }
    EndCell(start, i, out_.End(), cells);
  }
  if (present < columns_.size()) {
    out_.Append(",\"error\":");
    AppendJsonString(out_, error);
  }
  out_.Append("}\n");
}
