/*
 * Asks the terminal driver for the window size; a zero in either dimension counts as unknown.
 */
#include "commands/engine/terminal_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

TerminalSize TerminalSizeOf(int fd) {
  winsize size{};
  if (isatty(fd) && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0)
    return TerminalSize{size.ws_col, size.ws_row};
  return TerminalSize{80, 24};
}
