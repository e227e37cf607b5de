// Rows of cells as an aligned table for people, as CSV (RFC 4180) or as JSON Lines. The
// columns are fixed by the command; CSV and JSON numbers read back as the same double.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "commands/output_buffer.h"

enum class OutputFormat { kTable, kCsv, kJson };

// "table", "csv" or "json".
bool ParseFormat(std::string_view text, OutputFormat* format);

// --units: the inputs in the units the column names carry (si), or in those they were
// typed in (input); left to the format when not given.
enum class UnitsChoice { kDefault, kSi, kInput };

// "si" or "input".
bool ParseUnitsChoice(std::string_view text, UnitsChoice* choice);

enum class ColumnType { kNumber, kText };

struct Column {
  const char* name;
  ColumnType type = ColumnType::kNumber;
  int width = 0;     // in a table at least this wide (and as wide as the name)
  int decimals = 1;  // a number in a table: rounded to this many places, as the screens do
  // For charts: what the column holds in words ("Length of each radial"), and for a result
  // its unit ("Ω"; an input's unit is the one it is shown in). A limit is drawn dashed.
  const char* words = nullptr;
  const char* symbol = nullptr;
  bool limit = false;
};

// A number, or a text column's text. A number's text, when given, stands for it in a table.
// An absent cell has no value: empty in CSV, null in JSON, its text in a table.
struct RowCell {
  double number = 0;
  std::string_view text;
  bool absent = false;
};

class RowWriter {
 public:
  RowWriter(OutputFormat format, std::span<const Column> columns, OutputBuffer& out)
      : format_(format), columns_(columns), out_(out) {}

  void WriteHeader();
  // The first `present` cells; the columns after them hold results the arithmetic could not
  // produce, for the reason `error` gives.
  void WriteRow(std::span<const RowCell> cells, std::size_t present, std::string_view error);

 private:
  int TableWidth(const Column& column) const;
  void WriteTableRow(std::span<const RowCell> cells, std::size_t present, std::string_view error);
  void WriteCsvRow(std::span<const RowCell> cells, std::size_t present);
  void WriteJsonRow(std::span<const RowCell> cells, std::size_t present, std::string_view error);
  void WriteNumber(std::size_t column, double value);
  void WriteRounded(std::size_t column, double value);
  void WriteCached(std::size_t column, double value, bool rounded);
  void WritePadded(std::string_view text, int width, bool left, bool last);

  OutputFormat format_;
  std::span<const Column> columns_;
  OutputBuffer& out_;

  // The text each column wrote last and the value it was of: the inputs of a sweep repeat
  // from row to row, and are written out once for each value.
  static constexpr std::size_t kCachedColumns = 16;
  static constexpr std::size_t kCachedText = 64;
  struct CachedText {
    std::uint64_t bits = 0;
    bool valid = false;
    std::uint8_t length = 0;
    char text[kCachedText];
  };
  CachedText cached_[kCachedColumns];
};
