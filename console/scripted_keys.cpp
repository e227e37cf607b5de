#include "console/scripted_keys.h"

#include "console/console.h"
#include "console/run_on_console.h"

Key ScriptedKeys::NextKey() {
  if (next_ >= keys_.size()) throw ProgramEnd{kStatusBreak};
  const char ch = keys_[next_++];
  if (ch == kNoCharKey) return Key{false, 0};
  return Key{true, ch};
}

ProgramEnd RunScripted(std::string_view keys, void (*routine)()) {
  ScriptedKeys backend(keys);
  return RunOnConsole(backend, routine);
}

std::string RowText(int row) {
  return TextAt(1, row, kScreenColumns);
}

std::string TextAt(int column, int row, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) text += CellAt(c, row).ch;
  return text;
}
