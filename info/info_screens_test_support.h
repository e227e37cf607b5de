// Shared by the information screen tests: running a screen and reading its rows.
#pragma once

#include <string>

#include "console/console.h"
#include "console/scripted_keys.h"

// A row's text without its trailing blanks.
inline std::string TrimmedRow(int row) {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}
