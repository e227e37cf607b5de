// The records of CSV text (RFC 4180) as spreadsheets write it: fields split at commas, or
// at semicolons where the locale writes decimal commas; a field in double quotes may hold
// separators, line ends and doubled quotes. CRLF or LF line ends, a UTF-8 byte-order mark
// allowed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// ';' when the first line that is not blank holds a semicolon outside quotes, else ','.
char CsvSeparator(std::string_view text);

class CsvRecords {
 public:
  CsvRecords(std::string_view text, char separator);

  // The next record into fields; false at the end, or with *open for a quote left open.
  bool Next(std::vector<std::string>* fields, bool* open);

  // The line the last record began on, counting from 1.
  int line() const { return firstLine_; }

 private:
  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  int firstLine_ = 0;
  int lines_ = 0;  // the line ends passed
};
