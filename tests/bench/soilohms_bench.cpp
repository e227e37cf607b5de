// Measures, for this machine, through the real terminal back end on a pseudo-terminal:
// the bytes of the first frame of the menu and of one pass of the radial screen,
// calculator passes per second, heap allocations during a pass; and with the built
// program on a pseudo-terminal: the CPU used while it waits for a key, and the time
// from the Enter that ends an entry to the first byte of the frame that answers it.
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "calculators/calculator_screens.h"
#include "console/console.h"
#include "console/run_on_console.h"
#include "formulas/layered_electrodes.h"
#include "shell/main_menu.h"
#include "terminal/terminal_backend.h"
#include "tests/bench/allocation_count.h"
#include "tests/bench/bench_pty.h"
#include "tests/bench/commands_bench.h"
#include "tests/bench/layered_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

// The end of every frame that changes a cell.
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Written after a frame to find its end: no frame holds a NUL.
constexpr std::string_view kEndMark("\0", 1);

// Runs of changed cells on a row (each needs one cursor move at most) and the colour
// changes met walking through the changed cells in order.
struct ChangeShape {
  int cells = 0;
  int runs = 0;
  int colourChanges = 0;
};

ChangeShape ShapeOfChange(const Screen& before, const Screen& after) {
  ChangeShape shape;
  const Cell* last = nullptr;
  for (int row = 0; row < kScreenRows; ++row) {
    bool inRun = false;
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = after.cells[row][column];
      const bool changed = !(before.cells[row][column] == cell);
      if (changed) ++shape.cells;
      if (changed && !inRun) ++shape.runs;
      if (changed &&
          (last == nullptr || last->colour != cell.colour || last->background != cell.background))
        ++shape.colourChanges;
      if (changed) last = &cell;
      inRun = changed;
    }
  }
  return shape;
}

// The terminal back end on a pty, typed at from the master side, with the bytes of each
// frame read back there and the shape of the change that frame carried.
class MeteredTerminal : public ConsoleBackend {
 public:
  explicit MeteredTerminal(std::string keys)
      : keys_(std::move(keys)), pty_(OpenScreenPty()), terminal_(pty_.slave, pty_.slave) {
    terminal_.Start();
    ReadSent();  // autowrap off
  }
  ~MeteredTerminal() override {
    terminal_.Restore();
    ClosePty(pty_);
  }
  void ShowFrame() override {
    lastShape_ = ShapeOfChange(shown_, ScreenCells());
    shown_ = ScreenCells();
    terminal_.ShowFrame();
    lastBytes_ = ReadSent();
  }
  Key NextKey() override {
    if (next_ == keys_.size()) throw ProgramEnd{kStatusBreak};
    Type(pty_.master, keys_[next_++]);
    return terminal_.NextKey();
  }
  std::size_t lastBytes() const { return lastBytes_; }
  ChangeShape lastShape() const { return lastShape_; }

 private:
  // The bytes the back end has sent since the last call, up to the mark written after
  // them on the slave side.
  std::size_t ReadSent() {
    if (write(pty_.slave, kEndMark.data(), kEndMark.size()) != 1) return 0;
    return ReadUntil(pty_.master, kEndMark).size() - kEndMark.size();
  }

  std::string keys_;
  std::size_t next_ = 0;
  PtyPair pty_;
  TerminalBackend terminal_;
  Screen shown_{};
  std::size_t lastBytes_ = 0;
  ChangeShape lastShape_;
};

void MeasureFrames() {
  MeteredTerminal menu("");
  RunOnConsole(menu, [] { MainMenuLoop(); });
  std::printf(
      "first frame of the menu:       %5zu bytes for %d cells painted (goal: at most 3000)\n",
      menu.lastBytes(), kScreenColumns * kScreenRows);

  MeteredTerminal pass("100 10 2 100\rr1000\r");
  RunOnConsole(pass, [] { RadialSystemScreen(); });
  const ChangeShape shape = pass.lastShape();
  std::printf(
      "radial pass after R changes:   %5zu bytes for %d changed cells in %d runs, %d colour "
      "changes\n",
      pass.lastBytes(), shape.cells, shape.runs, shape.colourChanges);

  MeteredTerminal idle("100 10 2 100\rx");
  RunOnConsole(idle, [] { RadialSystemScreen(); });
  std::printf("frame with nothing changed:    %5zu bytes for %d changed cells\n", idle.lastBytes(),
              idle.lastShape().cells);
}

// The terminal back end on a pty, typed "r100\r" again and again: each round is one entry
// and one full pass of the table. A thread reads what the back end sends.
class PassDriver : public ConsoleBackend {
 public:
  explicit PassDriver(long passes)
      : passes_(passes),
        passesLeft_(passes),
        pty_(OpenScreenPty()),
        terminal_(pty_.slave, pty_.slave) {
    reader_ = std::thread([this] { Drain(); });
    terminal_.Start();
  }
  ~PassDriver() override {
    terminal_.Restore();
    draining_ = false;
    reader_.join();
    ClosePty(pty_);
  }
  void ShowFrame() override { terminal_.ShowFrame(); }
  long allocations() const { return allocations_; }
  Key NextKey() override {
    static const char kSetup[] = "100 10 2 100\r";
    static const char kRound[] = "r100\r";
    if (setup_ < sizeof kSetup - 1) return TypeKey(kSetup[setup_++]);
    if (round_ == 0 && passesLeft_ == passes_) StartCountingAllocations();
    if (round_ == 0 && passesLeft_-- == 0) {
      allocations_ = StopCountingAllocations();  // before the throw, which allocates
      throw ProgramEnd{kStatusBreak};
    }
    const char ch = kRound[round_];
    round_ = (round_ + 1) % (sizeof kRound - 1);
    return TypeKey(ch);
  }

 private:
  Key TypeKey(char ch) {
    Type(pty_.master, ch);
    return terminal_.NextKey();
  }
  void Drain() {
    char chunk[4096];
    pollfd ready{pty_.master, POLLIN, 0};
    while (draining_)
      if (poll(&ready, 1, 50) > 0 && read(pty_.master, chunk, sizeof chunk) <= 0) return;
  }

  const long passes_;
  long passesLeft_;
  std::size_t setup_ = 0;
  std::size_t round_ = 0;
  long allocations_ = 0;
  PtyPair pty_;
  TerminalBackend terminal_;
  std::atomic<bool> draining_{true};
  std::thread reader_;
};

void MeasurePasses() {
  constexpr long kPasses = 5000;
  long allocations = 0;
  double seconds = 0;
  {
    PassDriver driver(kPasses);
    const auto start = Clock::now();
    RunOnConsole(driver, [] { RadialSystemScreen(); });
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    allocations = driver.allocations();
  }
  std::printf(
      "radial passes per second:      %7.0f (5 keys, 16 RadialSystemResistance calls and 5 "
      "frames each)\n",
      kPasses / seconds);
  std::printf("heap allocations during passes: %ld in %ld passes (goal: 0)\n", allocations,
              kPasses);
}

// A process on a pty of its own: the program, or the bench's own key echoer.
struct RunningProcess {
  PtyPair pty;
  pid_t pid = -1;
};

RunningProcess StartAtMenu(const char* program, PtyPair pty) {
  const pid_t pid = StartOnPty(program, pty);
  ReadUntil(pty.master, kShowCursor);
  return RunningProcess{pty, pid};
}

// The least any program does for a key: a process that reads it in raw mode and writes
// it back, until q.
RunningProcess StartKeyEchoer(PtyPair pty) {
  const pid_t pid = fork();
  if (pid == 0) {
    close(pty.master);
    termios modes{};
    tcgetattr(pty.slave, &modes);
    cfmakeraw(&modes);
    tcsetattr(pty.slave, TCSANOW, &modes);
    char key = 0;
    while (read(pty.slave, &key, 1) == 1 && key != 'q')
      if (write(pty.slave, &key, 1) != 1) break;
    _exit(0);
  }
  close(pty.slave);
  pty.slave = -1;
  return RunningProcess{pty, pid};
}

void Quit(RunningProcess& running) {
  Type(running.pty.master, 'q');
  int status = 0;
  waitpid(running.pid, &status, 0);
  ClosePty(running.pty);
}

void MeasureIdle(const char* program) {
  RunningProcess running = StartAtMenu(program, OpenScreenPty());
  const long before = CpuMilliseconds(running.pid);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long after = CpuMilliseconds(running.pid);
  std::printf("CPU while waiting 2 s at menu: %ld ms (a blocking wait uses none)\n",
              after - before);
  Quit(running);
}

// Types `key` and returns the microseconds until the first byte of the answer; then
// reads the answer through `end`.
double TimeToFirstByte(int master, char key, std::string_view end) {
  const auto start = Clock::now();
  Type(master, key);
  WaitReadable(master);
  const double microseconds = Microseconds(Clock::now() - start);
  ReadUntil(master, end);
  return microseconds;
}

// Types `text` a key at a time, each once the frame of the last has come. Every key must
// change a cell, so that its frame ends in kShowCursor: a blank at the end of an entry
// only moves the cursor.
void TypeAndWait(int master, std::string_view text) {
  for (char key : text) {
    Type(master, key);
    ReadUntil(master, kShowCursor);
  }
}

constexpr int kLatencyRuns = 200;

// A key echoed by the pty itself, in the cooked mode with echo a new pty starts in.
double MedianKernelEcho(const PtyPair& pty) {
  termios modes{};
  tcgetattr(pty.slave, &modes);
  modes.c_lflag |= ICANON | ECHO;
  tcsetattr(pty.slave, TCSANOW, &modes);
  std::vector<double> times;
  for (int run = 0; run < kLatencyRuns; ++run) {
    times.push_back(TimeToFirstByte(pty.master, 'x', "x"));
    tcflush(pty.slave, TCIFLUSH);  // nobody reads the slave side: keep its line short
  }
  return Median(times);
}

double MedianProcessEcho() {
  RunningProcess echoer = StartKeyEchoer(OpenScreenPty());
  std::vector<double> times;
  for (int run = 0; run < kLatencyRuns; ++run)
    times.push_back(TimeToFirstByte(echoer.pty.master, 'x', "x"));
  Quit(echoer);
  return Median(times);
}

// From the Enter that ends a new resistivity on the radial screen (menu I) to the first
// byte of the frame with the new table; the resistivity alternates, so every table differs.
double MedianEnterToFrame(const RunningProcess& running) {
  const int master = running.pty.master;
  TypeAndWait(master, "i1000\r10\r2\r100\r");
  std::vector<double> times;
  for (int run = 0; run < kLatencyRuns; ++run) {
    TypeAndWait(master, run % 2 == 0 ? "r100" : "r1000");
    times.push_back(TimeToFirstByte(master, '\r', kShowCursor));
  }
  return Median(times);
}

// The program runs on the pty the kernel echo is measured on, once that is done.
void MeasureEntryLatency(const char* program) {
  PtyPair pty = OpenScreenPty();
  const double kernelEcho = MedianKernelEcho(pty);
  const double processEcho = MedianProcessEcho();
  RunningProcess running = StartAtMenu(program, pty);
  const double enter = MedianEnterToFrame(running);
  Quit(running);
  std::printf("key echoed by the pty itself:  %5.0f us (cooked mode; medians of %d)\n", kernelEcho,
              kLatencyRuns);
  std::printf("key echoed by a process:       %5.0f us (raw mode, one read and one write)\n",
              processEcho);
  std::printf(
      "Enter to first byte of frame:  %5.0f us (radial entry; goal: at most %.0f, "
      "twice the pty's echo)\n",
      enter, 2 * kernelEcho);
}

// One rod through the boundary of two-layer soil, timed over many calls; then 1000 rows as
// the layered rods command works them, one to four rods each, lengths 1 to 10 m.
void MeasureLayeredRods() {
  const TwoLayerSoil soil{300, 50, 1.5};
  constexpr int kCalls = 200;
  double total = 0;  // used, so that no call is left out
  const auto start = Clock::now();
  for (int call = 0; call < kCalls; ++call)
    total += LayeredRodsResistance(soil, 3 + call * 1e-6, 16, 3, 1);
  const double perRod = Microseconds(Clock::now() - start) / kCalls;
  const auto rowsStart = Clock::now();
  for (int row = 0; row < 1000; ++row) {
    const double length = 1 + 9.0 * row / 999;
    for (int rods = 1; rods <= 4; ++rods)
      total += LayeredRodsResistance(soil, length, 16, length, rods);
  }
  const double rows = Microseconds(Clock::now() - rowsStart) / 1000;
  std::printf(
      "layered rod (two-layer soil): %.0f us per rod, 1000 rows (1 to 4 rods) in %.0f ms%s\n",
      perRod, rows, total > 0 ? "" : " (no figure)");
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 1 ? argv[1] : SOILOHMS_BINARY;
  MeasureFrames();
  MeasurePasses();
  MeasureLayeredRods();
  MeasureLayeredExtremes();
  MeasureIdle(program);
  MeasureEntryLatency(program);
  MeasureCommands(program);
  return 0;
}
