// Test support: runs console code in-process with keys from a script.
#pragma once

#include <string>
#include <string_view>

#include "console/console_backend.h"
#include "console/program_end.h"

// Each byte of the script is one key with that character; kNoCharKey stands for a key
// without a character (an arrow, a function key). When the script is used up, input ends.
constexpr char kNoCharKey = '\x01';

class ScriptedKeys : public ConsoleBackend {
 public:
  explicit ScriptedKeys(std::string_view keys) : keys_(keys) {}
  void ShowFrame() override { ++frames_; }
  Key NextKey() override;
  int frames() const { return frames_; }
  std::size_t keysLeft() const { return keys_.size() - next_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  int frames_ = 0;
};

// Resets the console and the line buffer, runs routine with the scripted keys, and
// returns how it ended. A routine that returns normally gives status -1.
ProgramEnd RunScripted(std::string_view keys, void (*routine)());

// Row text of the screen, 80 characters, and a slice of it (columns from 1).
std::string RowText(int row);
std::string TextAt(int column, int row, int length);
