// Rows of cells as an aligned table for people, as CSV (RFC 4180) or as JSON Lines. The
// columns are fixed by the command; CSV and JSON numbers read back as the same double.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "commands/engine/output_buffer.h"
#include "numbers/fixed_real.h"
#include "numbers/shortest_digits.h"

enum class OutputFormat { kTable, kCsv, kJson };

// "table", "csv" or "json": those named in kFormatNames, for messages and help.
bool ParseFormat(std::string_view text, OutputFormat* format);
inline constexpr const char* kFormatNames = "table, csv or json";

// --units: the inputs in the units the column names carry (si), or in those they were
// typed in (input); left to the format when not given.
enum class UnitsChoice { kDefault, kSi, kInput };

// "si" or "input".
bool ParseUnitsChoice(std::string_view text, UnitsChoice* choice);

// A flag's cell holds the text "true" or "false", which JSON writes bare.
enum class ColumnType { kNumber, kText, kFlag };

struct Column {
  const char* name;
  ColumnType type = ColumnType::kNumber;
  int width = 0;     // in a table at least this wide (and as wide as the name)
  int decimals = 1;  // a number in a table: rounded to this many places, as the screens do
  // For charts: what the column holds in words ("Length of each radial"), and for a result
  // its unit ("Ω"; an input's unit is the one it is shown in). A limit is drawn dashed, in
  // the colour of the result it bounds.
  const char* words = nullptr;
  const char* symbol = nullptr;
  const char* limitOf = nullptr;  // a limit: the name of the result it bounds
};

// A number, or a text column's text. A number's text, when given, stands for it in a table.
// An absent cell has no value: empty in CSV, null in JSON, its text in a table.
// A number may carry a key, 1 to kKeyedValues, that stands for its value in its column: the
// inputs of a sweep take the same few values over and over, and each text is then worked
// out once.
constexpr std::uint32_t kKeyedValues = 1024;
struct RowCell {
  double number = 0;
  std::string_view text;
  bool absent = false;
  std::uint32_t key = 0;  // 0: none
};

// The bits of a double, which tell equal values and zeros of either sign apart. (The web
// build's library has no std::bit_cast.)
inline std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class RowWriter {
 public:
  // The first headCells cells change little from row to row (a sweep's inputs): the text
  // of those a row says are as they were is taken from the row before.
  RowWriter(OutputFormat format, std::span<const Column> columns, OutputBuffer& out,
            std::size_t headCells = 0);

  void WriteHeader();
  // The first `present` cells; the columns after them hold results the arithmetic could not
  // produce, for the reason `error` gives. The first `same` cells are those of the row
  // before, unchanged.
  void WriteRow(std::span<const RowCell> cells, std::size_t present, std::string_view error,
                std::size_t same = 0) {
    switch (format_) {
      case OutputFormat::kTable:
        return WriteTableRow(cells, present, error, same);
      case OutputFormat::kCsv:
        return WriteCsvRow(cells, present, same);
      case OutputFormat::kJson:
        return WriteJsonRow(cells, present, error, same);
    }
  }

 private:
  // ----- The head: the row before's text of its first cells -----
  // The start of a row: how many cells it has, how many of them the head gave, where the
  // row begins in the buffer and where the head copied there ends.
  struct RowStart {
    std::size_t present;
    std::size_t reused;
    char* at;
    char* end;
    std::uint64_t flushes;
  };
  RowStart StartRow(std::size_t present, std::size_t same, std::size_t room);
  // After cell i, at `end`: the head kept once its last cell is written.
  void EndCell(const RowStart& start, std::size_t i, const char* end,
               std::span<const RowCell> cells) {
    if (i >= headCells_) return;
    headEnds_[i] = static_cast<std::size_t>(end - start.at);
    if (i + 1 == headCells_) KeepHead(start, i, cells);
  }
  void KeepHead(const RowStart& start, std::size_t last, std::span<const RowCell> cells);

  // ----- The three formats -----
  void WriteTableRow(std::span<const RowCell> cells, std::size_t present, std::string_view error,
                     std::size_t same);
  void WriteCsvRow(std::span<const RowCell> cells, std::size_t present, std::size_t same);
  void WriteCsvText(std::string_view text);
  void WriteJsonRow(std::span<const RowCell> cells, std::size_t present, std::string_view error,
                    std::size_t same);
  void WritePadded(std::string_view text, int width, bool left, bool last);

  // ----- Numbers, each text worked out once where it can be -----
  // The text of a number and the value it is of.
  static constexpr std::size_t kCachedText = 32;
  static_assert(kCachedText >= kShortestTextCapacity, "a cell's room holds any shortest text");
  struct CachedText {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: none yet
    char text[kCachedText];

    // All of the text's room is copied, a fixed size that compiles to a few moves; the end.
    char* CopyTo(char* at) const {
      std::memcpy(at, text, kCachedText);
      return at + length;
    }
    // Keeps the text of `value`, when it fits; like CopyTo, all of the room is copied, so
    // `from` has kCachedText characters to read.
    void Keep(double value, const char* from, std::size_t size) {
      if (size > kCachedText) return;
      bits = BitsOf(value);
      length = static_cast<std::uint8_t>(size);
      std::memcpy(text, from, kCachedText);
    }
  };

  // A column's number in its shortest digits (rounded: as a table rounds it) at `at`, which
  // has room for kRealTextCapacity characters (kCachedText when not rounded); the end.
  // The text of the cell's key, or else the text the column wrote last when the value is
  // the same, is taken again.
  char* WriteCached(char* at, std::size_t column, const RowCell& cell, bool rounded) {
    CachedText& kept = cell.key != 0 ? KeyedText(column, cell.key) : cached_[column];
    if (kept.length != 0 && (cell.key != 0 || kept.bits == BitsOf(cell.number)))
      return kept.CopyTo(at);
    return WriteAndKeep(at, column, kept, cell.number, rounded);
  }
  // The same through the buffer, for a number on its own.
  void WriteCached(std::size_t column, const RowCell& cell, bool rounded) {
    char* at = out_.Room(kRealTextCapacity);
    out_.Commit(static_cast<std::size_t>(WriteCached(at, column, cell, rounded) - at));
  }
  // The number's text worked out, written at `at` and kept in `kept`; the end.
  char* WriteAndKeep(char* at, std::size_t column, CachedText& kept, double value, bool rounded);
  CachedText& KeyedText(std::size_t column, std::uint32_t key) {
    CachedText* texts = keyed_[column].data();
    if (texts == nullptr) texts = MakeKeyed(column);
    return texts[key];
  }
  CachedText* MakeKeyed(std::size_t column);

  OutputFormat format_;
  std::span<const Column> columns_;
  OutputBuffer& out_;
  // Each column's width in a table: at least its name's.
  std::vector<int> tableWidths_;

  // The text each column wrote last: the inputs of a sweep repeat from row to row, and
  // some results (a disk that depends on the length alone) too.
  std::vector<CachedText> cached_;
  // And the texts of each key, kKeyedValues + 1 for each column given keys, made on a
  // column's first key.
  std::vector<std::vector<CachedText>> keyed_;

  // The head of the row before: where it is in the buffer, how many times the buffer had
  // been sent then, and the end of each cell's text in it; the first headUsable cells may
  // be reused.
  static constexpr std::size_t kHeadText = 512;
  static constexpr std::size_t kHeadPiece = 32;
  static_assert(kHeadText % kHeadPiece == 0, "a head that fits is copied in whole pieces");
  static constexpr std::size_t kMostHeadCells = 16;
  std::size_t headCells_;
  std::size_t headUsable_ = 0;
  const char* headAt_ = nullptr;
  std::uint64_t headFlushes_ = 0;
  std::size_t headEnds_[kMostHeadCells] = {};
};
