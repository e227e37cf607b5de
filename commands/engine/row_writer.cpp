#include "commands/engine/row_writer.h"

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

RowWriter::RowWriter(OutputFormat format, std::span<const Column> columns, OutputBuffer& out,
                     std::size_t headCells)
    : format_(format),
      columns_(columns),
      out_(out),
      cached_(columns.size()),
      keyed_(columns.size()),
      headCells_(std::min({headCells, columns.size(), kMostHeadCells})) {
  for (const Column& column : columns)
    tableWidths_.push_back(std::max(column.width, static_cast<int>(std::strlen(column.name))));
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
      WritePadded(column.name, tableWidths_[i], column.type == ColumnType::kText,
                  i + 1 == columns_.size());
    }
  }
  out_.Append(csv ? "\r\n" : "\n");
}

namespace {

// A cell whose text in the row depends on its number alone.
bool PlainNumber(const RowCell& cell) {
  return !cell.absent && cell.text.empty();
}

}  // namespace

// Room for the row, and the cells of the head it takes copied in from the row before, which
// is still in the buffer when the buffer has not been sent since. The head is left
// uncommitted at `end`.
RowWriter::RowStart RowWriter::StartRow(std::size_t present, std::size_t same, std::size_t room) {
  char* at = out_.Room(room);
  if (present < headCells_) headUsable_ = 0;  // the row will not write the whole head
  std::size_t reused = std::min(same, headUsable_);
  if (out_.Flushes() != headFlushes_) reused = 0;
  std::size_t length = 0;
  if (reused > 0) {
    length = headEnds_[reused - 1];
    // In whole pieces of a fixed size, which compile to a few moves: the head and the room
    // both have kHeadText to spare. A piece may reach into the row being written, so each
    // goes through a piece of its own; what it brings past the head is written over.
    for (std::size_t n = 0; n < length; n += kHeadPiece) {
      char piece[kHeadPiece];
      std::memcpy(piece, headAt_ + n, kHeadPiece);
      std::memcpy(at + n, piece, kHeadPiece);
    }
  }
  return {present, reused, at, at + length, out_.Flushes()};
}

// The head is written, its last cell `last`: the next row takes it from this one when the
// row had every cell of it, and it is all still in the buffer and fits.
void RowWriter::KeepHead(const RowStart& start, std::size_t last, std::span<const RowCell> cells) {
  if (start.present <= last || out_.Flushes() != start.flushes || headEnds_[last] > kHeadText) {
    headUsable_ = 0;
    return;
  }
  headAt_ = start.at;
  headFlushes_ = start.flushes;
  headUsable_ = start.reused;
  while (headUsable_ <= last && PlainNumber(cells[headUsable_])) ++headUsable_;
}

void RowWriter::WriteTableRow(std::span<const RowCell> cells, std::size_t present,
                              std::string_view error, std::size_t same) {
  const RowStart start = StartRow(present, same, kHeadText);
  out_.Commit(static_cast<std::size_t>(start.end - start.at));
  for (std::size_t i = start.reused; i < present; ++i) {
    const Column& column = columns_[i];
    if (i > 0) out_.Append(kColumnGap);
    const bool last = i + 1 == columns_.size();
    if (column.type == ColumnType::kText || !cells[i].text.empty() || cells[i].absent) {
      WritePadded(cells[i].text, tableWidths_[i], column.type == ColumnType::kText, last);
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

char* RowWriter::WriteAndKeep(char* at, std::size_t column, CachedText& kept, double value,
                              bool rounded) {
  const std::size_t length =
      rounded ? FormatReal(value, tableWidths_[column], columns_[column].decimals, at)
              : static_cast<std::size_t>(WriteShortest(at, value) - at);
  kept.Keep(value, at, length);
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

RowWriter::CachedText* RowWriter::MakeKeyed(std::size_t column) {
  keyed_[column].resize(kKeyedValues + 1);
  return keyed_[column].data();
}

void RowWriter::WriteCsvRow(std::span<const RowCell> cells, std::size_t present, std::size_t same) {
  // The row goes straight into the buffer through one pointer, room for the head and a row
  // of numbers asked for once, and again after any text.
  const std::size_t room = kHeadText + columns_.size() * (1 + kCachedText) + 2;
  const RowStart row = StartRow(present, same, room);
  char* start = row.at;
  char* at = row.end;
  for (std::size_t i = row.reused; i < columns_.size(); ++i) {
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
                             std::string_view error, std::size_t same) {
  const RowStart start = StartRow(present, same, kHeadText);
  out_.Commit(static_cast<std::size_t>(start.end - start.at));
  if (start.reused == 0) out_.Append('{');
  for (std::size_t i = start.reused; i < columns_.size(); ++i) {
    if (i > 0) out_.Append(',');
    AppendJsonString(out_, columns_[i].name);
    out_.Append(':');
    if (i >= present || cells[i].absent) {
      out_.Append("null");
    } else if (columns_[i].type == ColumnType::kNumber) {
      WriteCached(i, cells[i], false);
    } else if (columns_[i].type == ColumnType::kFlag) {
      out_.Append(cells[i].text);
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
