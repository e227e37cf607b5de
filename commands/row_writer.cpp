#include "commands/row_writer.h"

#include <algorithm>
#include <cstring>

#include "numbers/fixed_real.h"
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

void RowWriter::WriteTableRow(std::span<const RowCell> cells, std::size_t present,
                              std::string_view error) {
  for (std::size_t i = 0; i < present; ++i) {
    const Column& column = columns_[i];
    if (i > 0) out_.Append(kColumnGap);
    const bool last = i + 1 == columns_.size();
    if (column.type == ColumnType::kText || !cells[i].text.empty() || cells[i].absent) {
      WritePadded(cells[i].text, TableWidth(column), column.type == ColumnType::kText, last);
    } else {
      WriteCached(i, cells[i].number, true);
    }
  }
  if (present < columns_.size()) {
    if (present > 0) out_.Append(kColumnGap);
    out_.Append(error);
  }
  out_.Append('\n');
}

// A column's number in its shortest digits (rounded: as a table rounds it), through the
// column's cache when the value is the one it wrote last.
void RowWriter::WriteCached(std::size_t column, double value, bool rounded) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  CachedText* cache = column < kCachedColumns ? &cached_[column] : nullptr;
  if (cache != nullptr && cache->valid && cache->bits == bits)
    return out_.Append({cache->text, cache->length});
  char text[kRealTextCapacity];
  const std::size_t length =
      rounded ? FormatReal(value, TableWidth(columns_[column]), columns_[column].decimals, text)
              : static_cast<std::size_t>(WriteShortest(text, value) - text);
  out_.Append({text, length});
  if (cache == nullptr || length > kCachedText) return;
  cache->bits = bits;
  cache->valid = true;
  cache->length = static_cast<std::uint8_t>(length);
  std::memcpy(cache->text, text, length);
}

void RowWriter::WriteNumber(std::size_t column, double value) {
  WriteCached(column, value, false);
}

void RowWriter::WriteCsvRow(std::span<const RowCell> cells, std::size_t present) {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out_.Append(',');
    if (i >= present || cells[i].absent) continue;  // no value: an empty field
    if (columns_[i].type == ColumnType::kNumber) {
      WriteNumber(i, cells[i].number);
    } else if (!NeedsCsvQuotes(cells[i].text)) {
      out_.Append(cells[i].text);
    } else {
      out_.Append('"');
      for (char ch : cells[i].text) {
        if (ch == '"') out_.Append('"');
        out_.Append(ch);
      }
      out_.Append('"');
    }
  }
  out_.Append("\r\n");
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
  out_.Append('{');
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (i > 0) out_.Append(',');
    AppendJsonString(out_, columns_[i].name);
    out_.Append(':');
    if (i >= present || cells[i].absent) {
      out_.Append("null");
    } else if (columns_[i].type == ColumnType::kNumber) {
      WriteNumber(i, cells[i].number);
    } else {
      AppendJsonString(out_, cells[i].text);
    }
  }
  if (present < columns_.size()) {
    out_.Append(",\"error\":");
    AppendJsonString(out_, error);
  }
  out_.Append("}\n");
}
