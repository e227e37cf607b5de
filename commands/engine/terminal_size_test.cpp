/*
 * Checks TerminalSizeOf on a pseudo-terminal given a known size, and on descriptors that are no
 * terminal.
 */
#include "commands/engine/terminal_size.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

TEST(TerminalSizeOf, ReadsTheWindowSizeOfATerminal) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  // The size is set and read through this end while the master stays open. O_NOCTTY keeps it from
  // becoming the test's controlling terminal.
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  winsize size{};
  size.ws_col = 132;
  size.ws_row = 43;
  ASSERT_EQ(ioctl(terminal, TIOCSWINSZ, &size), 0);
  const TerminalSize read = TerminalSizeOf(terminal);
  EXPECT_EQ(read.columns, 132);
  EXPECT_EQ(read.rows, 43);
  close(terminal);
  close(master);
}

TEST(TerminalSizeOf, Is80By24ForAnythingElse) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const TerminalSize read = TerminalSizeOf(pipeEnds[1]);
  EXPECT_EQ(read.columns, 80);
  EXPECT_EQ(read.rows, 24);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  // A descriptor that cannot be open takes the fallback too.
  EXPECT_EQ(TerminalSizeOf(-1).columns, 80);
}

}  // namespace
