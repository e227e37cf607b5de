#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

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

constexpr std::string_view kReset = "\x1b[0m\x1b[?25h\x1b[?7h";

// What the other end sends until `wanted` is among it, for at most two seconds.
std::string ReadUntil(int fd, std::string_view wanted) {
  std::string bytes;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  pollfd ready{fd, POLLIN, 0};
  char chunk[4096];
  while (bytes.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    if (poll(&ready, 1, 20) <= 0) continue;
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

termios ModesOf(int terminal) {
  termios modes{};
  EXPECT_EQ(tcgetattr(terminal, &modes), 0);
  return modes;
}

bool SameModes(const termios& a, const termios& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void NoCoreFiles() {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
}

// A child process running `body`, which gives its exit status. One still running at the
// end of the test is killed.
class Child {
 public:
  template <typename Body>
  explicit Child(Body body) : pid_(fork()) {
    if (pid_ != 0) return;
    int status = 99;
    try {
      status = body();
    } catch (...) {
    }
    _exit(status);
  }
  ~Child() {
    if (pid_ <= 0 || ended_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // The wait status of the child's end within `limit`, or with WUNTRACED of its stop.
  std::optional<int> Wait(int options, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    do {
      if (waitpid(pid_, &status, WNOHANG | options) == pid_) {
        ended_ = WIFEXITED(status) || WIFSIGNALED(status);
        return status;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
  }

 private:
  pid_t pid_;
  bool ended_ = false;
};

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
  // Every signal the back end catches, blocks or ignores is as it was before Start: not
  // blocked, and left to its default action.
  std::vector<int> signals = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
                              SIGPIPE, SIGTSTP,   SIGCONT, SIGWINCH};
  for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) signals.push_back(realTime);
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  for (const int signal : signals) {
    EXPECT_EQ(sigismember(&blocked, signal), 0) << strsignal(signal);
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_DFL) << strsignal(signal);
  }
}

TEST_F(PipeBackendTest, FailedOutputEndsTheProgram) {
  close(output[0]);
  output[0] = -1;
  TerminalBackend backend(input[0], output[1]);
  backend.Start();  // SIGPIPE is ignored: the write fails instead
  backend.ShowFrame();
  WriteAll(input[1], "q");
  EXPECT_EQ(EndOf(backend).status, kStatusOutputFailed);
  EXPECT_EQ(backend.OutputError(), EPIPE);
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

// After the first frame, which paints everything, a frame carries only what changed.
TEST_F(PtyBackendTest, AfterTheFirstFrameOnlyChangesAreSent) {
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

TEST_F(PtyBackendTest, FatalSignalRestoresTheModesBeforeTheProcessDies) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  EXPECT_EXIT(CrashWhileRunning(slave), ::testing::KilledBySignal(SIGSEGV), "");
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_TRUE(Drain(master).ends_with("\x1b[0m\x1b[?25h\x1b[?7h"));
}

// The keys typed at the notice, read or not, act on nothing; the first key typed once the
// screen is back does.
TEST_F(PtyBackendTest, SmallTerminalShowsANoticeAndRepaintsOnceLargeEnough) {
  SetSize(60, 20);
  TerminalBackend backend(slave, slave);
  backend.Start();
  EXPECT_NE(Drain(master).find("has 60 x 20."), std::string::npos);
  WriteText("hello");
  backend.ShowFrame();
  EXPECT_EQ(Drain(master), "") << "nothing of the screen while too small";
  WriteAll(master, "i5\r");
  SetSize(80, 25);  // the pty raises SIGWINCH only for its foreground group: raise it here
  raise(SIGWINCH);
  std::string repaint;
  std::thread typist([&] {
    repaint = ReadUntil(master, "\x1b[?25h");
    WriteAll(master, "k");
  });
  const Key key = backend.NextKey();
  typist.join();
  EXPECT_EQ(key.ch, 'k');
  EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(repaint.find("hello"), std::string::npos);
  EXPECT_TRUE(repaint.ends_with("\x1b[1;6H\x1b[?25h")) << "ends at the cursor";
  backend.Restore();
}

// The keys come from a pipe that then ends, so that a Ctrl-C dropped ends the input
// rather than the wait.
TEST_F(PtyBackendTest, WhileTooSmallOnlyCtrlCGetsThrough) {
  SetSize(79, 25);
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  TerminalBackend backend(keys[0], slave);
  backend.Start();
  WriteAll(keys[1], "i100\r\x1b[Aq \x7f\x03");
  close(keys[1]);
  const Key key = backend.NextKey();
  EXPECT_TRUE(key.hasChar);
  EXPECT_EQ(key.ch, '\x03');
  EXPECT_EQ(EndOf(backend).status, kStatusBreak) << "nothing after the Ctrl-C";
  backend.Restore();
  close(keys[0]);
}

struct StopMessageCase {
  const char* what;
  int rows;       // of the terminal once the last screen is worked out
  int cursorRow;  // where the console's cursor stands after the message
  int cursorColumn;
  std::string_view afterTheReset;
};

const StopMessageCase kStopMessageCases[] = {
    {"line ended on the screen", 25, 4, 1, ""},
    {"cursor after the message", 25, 25, 32, "\r\n"},
    {"terminal shrunk meanwhile", 24, 25, 32, "\r\nRuntime error 200 at 1A2B:0042.\r\n"},
};

// Shown on the screen or not, a run-time error's message is there once the terminal is
// given back, with the shell's next output on a line of its own.
TEST_F(PtyBackendTest, ARunTimeErrorsMessageOutlastsTheScreen) {
  constexpr std::string_view kMessage = "Runtime error 200 at 1A2B:0042.";
  for (const StopMessageCase& stop : kStopMessageCases) {
    SCOPED_TRACE(stop.what);
    SetSize(80, 25);
    ResetConsole();
    TerminalBackend backend(slave, slave);
    backend.Start();
    backend.ShowFrame();
    Drain(master);
    GotoXY(1, stop.cursorRow - 1);
    WriteText(kMessage);
    GotoXY(stop.cursorColumn, stop.cursorRow);
    SetSize(80, stop.rows);  // no SIGWINCH yet: the last frame must look for itself
    backend.ShowLastFrame();
    backend.Restore(kMessage);
    const std::string sent = Drain(master);
    EXPECT_TRUE(sent.ends_with(std::string(kReset) + std::string(stop.afterTheReset))) << sent;
    const bool framed = sent.find(kMessage) < sent.find(kReset);
    EXPECT_EQ(framed, stop.rows == 25) << "the message in the last frame";
  }
}

TEST_F(PtyBackendTest, LineEndsReachTheTerminalAsTheFrameSendsThem) {
  TerminalBackend backend(slave, slave);
  backend.Start();
  backend.ShowFrame();  // the first frame paints all 25 rows, starting each with CR LF
  const std::string sent = Drain(master);
  backend.Restore();
  std::size_t lineEnds = 0;
  for (std::size_t at = sent.find("\r\n"); at != std::string::npos; at = sent.find("\r\n", at + 2))
    ++lineEnds;
  EXPECT_EQ(lineEnds, 24u);
  EXPECT_EQ(sent.find("\r\r"), std::string::npos) << "the terminal added a carriage return";
}

void EndBySignalFromOutside(int terminal, int signal) {
  NoCoreFiles();
  TerminalBackend backend(terminal, terminal);
  backend.Start();
  kill(getpid(), signal);
  try {
    backend.NextKey();
  } catch (const ProgramEnd& end) {
    backend.Restore();
    if (end.signal != 0) RaiseWithDefaultAction(end.signal);  // as main does
  }
}

TEST_F(PtyBackendTest, EverySignalThatEndsTheProcessRestoresTheTerminalFirst) {
  // From signal(7): every signal whose default action is to terminate, with or without a core.
  const std::vector<int> endingSignals = {
      SIGTERM, SIGHUP, SIGINT, SIGQUIT,   SIGUSR1, SIGUSR2,  SIGALRM,      SIGVTALRM,
      SIGPROF, SIGIO,  SIGPWR, SIGSTKFLT, SIGXCPU, SIGXFSZ,  SIGSYS,       SIGTRAP,
      SIGSEGV, SIGBUS, SIGFPE, SIGILL,    SIGABRT, SIGRTMIN, SIGRTMIN + 1, SIGRTMAX};
  const termios before = ModesOf(slave);
  for (int signal : endingSignals) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EXIT(EndBySignalFromOutside(slave, signal), ::testing::KilledBySignal(signal), "");
    EXPECT_TRUE(SameModes(ModesOf(slave), before));
    EXPECT_TRUE(Drain(master).ends_with(kReset));
    tcsetattr(slave, TCSANOW, &before);  // each signal on a terminal as found
  }
}

TEST_F(PtyBackendTest, SignalsIgnoredFromTheStartStayIgnored) {
  const int ignored[] = {SIGHUP, SIGUSR1, SIGTRAP};
  for (int signal : ignored) std::signal(signal, SIG_IGN);  // as nohup and the like leave them
  TerminalBackend backend(slave, slave);
  backend.Start();
  for (int signal : ignored) raise(signal);
  WriteAll(master, "k");
  EXPECT_EQ(backend.NextKey().ch, 'k');
  backend.Restore();
  for (int signal : ignored) {
    struct sigaction action {};
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(action.sa_handler, SIG_IGN) << strsignal(signal);
    std::signal(signal, SIG_DFL);
  }
}

volatile bool keepRecursing = true;

int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (!keepRecursing) return frame[0];
  return Recurse(depth + 1) + frame[0];
}

void OverflowTheStack(int terminal) {
  NoCoreFiles();
  TerminalBackend backend(terminal, terminal);
  backend.Start();
  Recurse(0);
}

TEST_F(PtyBackendTest, StackOverflowRestoresTheModesBeforeTheProcessDies) {
  const termios before = ModesOf(slave);
  EXPECT_EXIT(OverflowTheStack(slave), ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_TRUE(SameModes(ModesOf(slave), before));
  EXPECT_TRUE(Drain(master).ends_with(kReset));
}

// Fills what `fd` writes into until it takes no more, as a reader that has stopped
// leaves it; its file status flags stay as they were.
void FillUntilFull(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, "x", 1) > 0) {
  }
  fcntl(fd, F_SETFL, flags);
}

void FillScreen(char ch) {
  GotoXY(1, 1);
  for (int row = 1; row < kScreenRows; ++row) WriteText(std::string(kScreenColumns, ch));
}

// Starts, says so on `started`, waits for a byte on `go`, then sends a hundred frames
// of the whole screen and waits for a key, ending as main does.
int SendFramesThenWaitForAKey(int input, int output, int started, int go) {
  TerminalBackend backend(input, output);
  backend.Start();
  char byte = 's';
  if (write(started, &byte, 1) != 1 || read(go, &byte, 1) != 1) return 98;
  for (int frame = 0; frame < 100; ++frame) {
    FillScreen(frame % 2 == 0 ? 'a' : 'b');
    backend.ShowFrame();
  }
  const ProgramEnd end = EndOf(backend);
  backend.Restore();
  if (end.signal != 0) RaiseWithDefaultAction(end.signal);
  return end.status;
}

TEST_F(PtyBackendTest, TerminatingSignalEndsTheProgramWhileItsOutputIsBlocked) {
  const termios before = ModesOf(slave);
  for (const bool toPipe : {false, true}) {
    SCOPED_TRACE(toPipe ? "output to a pipe" : "output to the terminal");
    int outputPipe[2], started[2], go[2];
    ASSERT_EQ(pipe(outputPipe), 0);
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(go), 0);
    const int output = toPipe ? outputPipe[1] : slave;
    {
      Child child([&] { return SendFramesThenWaitForAKey(slave, output, started[1], go[0]); });
      close(started[1]);
      char byte = 0;
      ASSERT_EQ(read(started[0], &byte, 1), 1);
      FillUntilFull(output);
      kill(child.pid(), SIGTERM);  // held back until the program waits
      ASSERT_EQ(write(go[1], "g", 1), 1);
      const std::optional<int> ended = child.Wait(0, std::chrono::seconds(1));
      ASSERT_TRUE(ended.has_value()) << "still running a second after SIGTERM";
      EXPECT_TRUE(WIFSIGNALED(*ended) && WTERMSIG(*ended) == SIGTERM);
    }
    EXPECT_TRUE(SameModes(ModesOf(slave), before));
    EXPECT_EQ(fcntl(output, F_GETFL) & O_NONBLOCK, 0) << "file status flags not restored";
    for (int fd : {outputPipe[0], outputPipe[1], started[0], go[0], go[1]}) close(fd);
    tcflush(slave, TCIOFLUSH);
  }
}

// In a process group of its own (or with ownSession a session, where nothing could
// continue it): shows "hello", then waits for a key. Exits with 0 if that key was q.
// A frame that shows it ends with the cursor after it.
int ShowHelloUntilAKey(int terminal, bool ownSession) {
  if (ownSession)
    setsid();
  else
    setpgid(0, 0);
  ResetConsole();
  WriteText("hello");
  TerminalBackend backend(terminal, terminal);
  backend.Start();
  backend.ShowFrame();
  const Key key = backend.NextKey();
  backend.Restore();
  return key.hasChar && key.ch == 'q' ? 0 : 1;
}

constexpr std::string_view kHelloShown = "\x1b[1;6H\x1b[?25h";

struct StopCase {
  const char* how;
  void (*stop)(pid_t child, int master);
  bool givesTheTerminalBack;  // SIGSTOP cannot be caught: the shell restores the modes then
};

const StopCase kStopCases[] = {
    {"Ctrl-Z typed", [](pid_t, int master) { WriteAll(master, "\x1a"); }, true},
    {"SIGTSTP", [](pid_t child, int) { kill(child, SIGTSTP); }, true},
    {"SIGSTOP", [](pid_t child, int) { kill(child, SIGSTOP); }, false},
};

TEST_F(PtyBackendTest, StopGivesTheTerminalBackAndContinueTakesItAgainAndRepaints) {
  const termios before = ModesOf(slave);
  for (const StopCase& stopCase : kStopCases) {
    SCOPED_TRACE(stopCase.how);
    Child child([&] { return ShowHelloUntilAKey(slave, false); });
    ASSERT_TRUE(ReadUntil(master, kHelloShown).ends_with(kHelloShown));
    stopCase.stop(child.pid(), master);
    const std::optional<int> stopped = child.Wait(WUNTRACED, std::chrono::seconds(2));
    ASSERT_TRUE(stopped.has_value() && WIFSTOPPED(*stopped)) << "the program did not stop";
    const std::string givenBack = Drain(master);
    if (stopCase.givesTheTerminalBack) {
      EXPECT_TRUE(SameModes(ModesOf(slave), before)) << "modes while stopped";
      EXPECT_TRUE(givenBack.ends_with(kReset)) << "attributes while stopped";
    } else {
      tcsetattr(slave, TCSANOW, &before);
    }
    kill(child.pid(), SIGCONT);
    const std::string repaint = ReadUntil(master, kHelloShown);
    EXPECT_NE(repaint.find("\x1b[2J"), std::string::npos) << "no repaint of the whole screen";
    EXPECT_NE(repaint.find("hello"), std::string::npos);
    EXPECT_EQ(ModesOf(slave).c_lflag & (ICANON | ECHO), 0u) << "not raw again";
    WriteAll(master, "q");
    const std::optional<int> ended = child.Wait(0, std::chrono::seconds(2));
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << "q was not the next key";
    EXPECT_TRUE(SameModes(ModesOf(slave), before)) << "modes after the end";
    tcsetattr(slave, TCSANOW, &before);
    tcflush(slave, TCIOFLUSH);
  }
}

TEST_F(PtyBackendTest, StopChangesNothingWhereNothingCouldContinueTheProgram) {
  for (const StopCase& stopCase : kStopCases) {
    if (!stopCase.givesTheTerminalBack) continue;  // SIGSTOP stops any process
    SCOPED_TRACE(stopCase.how);
    Child child([&] { return ShowHelloUntilAKey(slave, true); });
    ASSERT_TRUE(ReadUntil(master, kHelloShown).ends_with(kHelloShown));
    stopCase.stop(child.pid(), master);
    WriteAll(master, "q");
    const std::optional<int> ended = child.Wait(WUNTRACED, std::chrono::seconds(2));
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << "q was not the next key";
    EXPECT_EQ(Drain(master), kReset) << "only the reset at the end";
    tcflush(slave, TCIOFLUSH);
  }
}

}  // namespace
