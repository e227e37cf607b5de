// Placeholder entry point until the terminal back end lands: keys from standard input.
#include <unistd.h>

#include <cstdio>

#include "console/console.h"
#include "shell/program.h"

namespace {

class StdinKeys : public ConsoleBackend {
 public:
  void ShowFrame() override {}
  Key NextKey() override {
    char ch = 0;
    if (read(0, &ch, 1) != 1) throw ProgramEnd{kStatusBreak};
    return Key{true, ch};
  }
};

}  // namespace

int main() {
  StdinKeys keys;
  const ProgramEnd end = RunProgram(keys);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) std::putchar(CellAt(column, row).ch);
    std::putchar('\n');
  }
  return end.status;
}
