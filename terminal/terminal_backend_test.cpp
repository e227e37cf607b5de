#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "console/program_end.h"

namespace {

void WriteAll(int fd, const std::string& bytes) {
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Everything the other end has sent so far, waiting a moment for the first bytes.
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

ProgramEnd EndOf(TerminalBackend& backend) {
  try {
    backend.NextKey();
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "a key came instead of the end";
  return ProgramEnd{-1};
}

class PipeBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ASSERT_EQ(pipe(input), 0);
    ASSERT_EQ(pipe(output), 0);
  }
  void TearDown() override {
    for (int fd : {input[0], input[1], output[0], output[1]})
      if (fd >= 0) close(fd);
  }
  void CloseInput() {
    close(input[1]);
    input[1] = -1;
  }
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
};

TEST_F(PipeBackendTest, KeysFromAPipeThenTheEndOfInputWith255) {
  TerminalBackend backend(input[0], output[1]);
  backend.Start();
  WriteAll(input[1], "\x1b[Aq\r");
  CloseInput();
  EXPECT_FALSE(backend.NextKey().hasChar);
  EXPECT_EQ(backend.NextKey().ch, 'q');
  EXPECT_EQ(backend.NextKey().ch, '\r');
  EXPECT_EQ(EndOf(backend).status, kStatusBreak);
  backend.Restore();
  EXPECT_EQ(Drain(output[0]), "\x1b[?7l\x1b[0m\x1b[?25h\x1b[?7h");
}

TEST_F(PipeBackendTest, LoneEscapeIsEscapeAfterAShortWait) {
  TerminalBackend backend(input[0], output[1]);
  backend.Start();
  WriteAll(input[1], "\x1b");
  const auto start = std::chrono::steady_clock::now();
  const Key key = backend.NextKey();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(key.hasChar);
  EXPECT_EQ(key.ch, '\x1b');
  EXPECT_GE(waited, std::chrono::milliseconds(40));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

TEST_F(PipeBackendTest, TerminatingSignalEndsWithThatSignalAndHandlingIsUndone) {
  TerminalBackend backend(input[0], output[1]);
  backend.Start();
  raise(SIGTERM);  // held back until the wait for a key
  const ProgramEnd end = EndOf(backend);
  EXPECT_EQ(end.signal, SIGTERM);
  EXPECT_EQ(end.status, 128 + SIGTERM);
  backend.Restore();
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  EXPECT_EQ(sigismember(&blocked, SIGTERM), 0);
  struct sigaction action {};
  sigaction(SIGTERM, nullptr, &action);
  EXPECT_EQ(action.sa_handler, SIG_DFL);
}

TEST_F(PipeBackendTest, FailedOutputEndsTheProgram) {
  close(output[0]);
  output[0] = -1;
  TerminalBackend backend(input[0], output[1]);
  backend.Start();  // SIGPIPE is ignored: the write fails instead
  backend.ShowFrame();
  WriteAll(input[1], "q");
  EXPECT_EQ(EndOf(backend).status, kStatusBreak);
}

void CrashWhileRunning(int terminal) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  TerminalBackend backend(terminal, terminal);
  backend.Start();
  raise(SIGSEGV);
}

class PtyBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    SetSize(80, 25);
  }
  void TearDown() override {
    close(slave);
    close(master);
  }
  void SetSize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
  }
  int master = -1;
  int slave = -1;
};

TEST_F(PtyBackendTest, RawModeWhileRunningAndTheModesRestoredExactly) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  TerminalBackend backend(slave, slave);
  backend.Start();
  termios raw{};
  ASSERT_EQ(tcgetattr(slave, &raw), 0);
  EXPECT_EQ(raw.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  WriteAll(master, "\x03\r");
  EXPECT_EQ(backend.NextKey().ch, '\x03');  // Ctrl-C arrives as a key
  EXPECT_EQ(backend.NextKey().ch, '\r');    // Enter is not turned into a line feed
  backend.Restore();
  backend.Restore();
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  const std::string sent = Drain(master);
  EXPECT_EQ(sent.substr(0, 5), "\x1b[?7l");
  EXPECT_TRUE(sent.ends_with("\x1b[0m\x1b[?25h\x1b[?7h"));
}

TEST_F(PtyBackendTest, FatalSignalRestoresTheModesBeforeTheProcessDies) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  EXPECT_EXIT(CrashWhileRunning(slave), ::testing::KilledBySignal(SIGSEGV), "");
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_TRUE(Drain(master).ends_with("\x1b[0m\x1b[?25h\x1b[?7h"));
}

TEST_F(PtyBackendTest, SmallTerminalShowsANoticeAndRepaintsOnceLargeEnough) {
  SetSize(60, 20);
  TerminalBackend backend(slave, slave);
  backend.Start();
  EXPECT_NE(Drain(master).find("has 60 x 20."), std::string::npos);
  WriteText("hello");
  backend.ShowFrame();
  EXPECT_EQ(Drain(master), "") << "nothing of the screen while too small";
  SetSize(80, 25);  // the pty raises SIGWINCH only for its foreground group: raise it here
  raise(SIGWINCH);
  WriteAll(master, "k");
  EXPECT_EQ(backend.NextKey().ch, 'k');
  const std::string repaint = Drain(master);
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(repaint.find("hello"), std::string::npos);
  EXPECT_TRUE(repaint.ends_with("\x1b[1;6H\x1b[?25h")) << "ends at the cursor";
  backend.Restore();
}

}  // namespace
