// The frames the back end sends to a real terminal: one full repaint, then changes only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include "terminal/terminal_backend.h"

namespace {

// Everything the program side has sent so far, waiting a moment for the first bytes.
std::string Drain(int fd) {
  std::string bytes;
  pollfd ready{fd, POLLIN, 0};
  char chunk[4096];
  while (poll(&ready, 1, bytes.empty() ? 200 : 20) > 0) {
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

class TerminalFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    winsize size{};
    size.ws_col = kScreenColumns;
    size.ws_row = kScreenRows;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  }
  void TearDown() override {
    close(slave);
    close(master);
  }
  int master = -1;
  int slave = -1;
};

TEST_F(TerminalFrames, AfterTheFirstFrameOnlyChangesAreSent) {
  TerminalBackend backend(slave, slave);
  backend.Start();
  WriteText("first frame");
  backend.ShowFrame();
  const std::string first = Drain(master);
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos) << "the first frame clears the screen";
  EXPECT_NE(first.find("first frame"), std::string::npos);

  GotoXY(5, 3);
  WriteText("x");
  backend.ShowFrame();
  const std::string change = Drain(master);
  // Hide the cursor, move to 3;5, colours, the character, show the cursor: 27 bytes.
  EXPECT_LE(change.size(), 32u) << change;
  EXPECT_EQ(change.find("\x1b[2J"), std::string::npos) << "one changed cell repaints all";
  EXPECT_NE(change.find("\x1b[3;5H"), std::string::npos) << change;
  EXPECT_NE(change.find('x'), std::string::npos) << change;

  backend.ShowFrame();
  EXPECT_EQ(Drain(master), "\x1b[3;6H") << "nothing changed: the cursor position only";
  backend.Restore();
}

}  // namespace
