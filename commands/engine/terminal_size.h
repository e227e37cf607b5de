// The size to draw a terminal plot at.
#pragma once

struct TerminalSize {
  int columns;
  int rows;
};

// The window size of the terminal on `fd`, or 80 x 24 when `fd` is not a terminal or
// does not say.
TerminalSize TerminalSizeOf(int fd);
