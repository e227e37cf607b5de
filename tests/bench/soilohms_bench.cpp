// Measures, for this machine: the bytes sent to the terminal for the first frame of the
// menu and for one pass of the radial screen, calculator passes per second, heap
// allocations during a pass, and the CPU used while the program waits for a key.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "calculators/calculator_screens.h"
#include "console/console.h"
#include "console/real_io.h"
#include "console/run_on_console.h"
#include "console/scripted_keys.h"
#include "shell/main_menu.h"
#include "terminal/frame_writer.h"
#include "tests/bench/commands_bench.h"

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);

namespace {

bool countingAllocations = false;
long allocations = 0;

}  // namespace

// Every heap allocation of the process passes through these while the bench runs.
extern "C" void* malloc(std::size_t size) {
  if (countingAllocations) ++allocations;
  return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
  if (countingAllocations) ++allocations;
  return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, std::size_t size) {
  if (countingAllocations) ++allocations;
  return __libc_realloc(pointer, size);
}

namespace {

// Runs of changed cells on a row (each needs one cursor move at most) and the colour
// changes met walking through the changed cells in order.
struct ChangeShape {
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

int CellsChanged(const Screen& before, const Screen& after) {
  int changed = 0;
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kScreenColumns; ++column)
      changed += before.cells[row][column] == after.cells[row][column] ? 0 : 1;
  return changed;
}

// Mirrors every frame as the terminal back end would and keeps the figures of the last.
class FrameMeter : public ConsoleBackend {
 public:
  explicit FrameMeter(std::string keys) : keys_(std::move(keys)) {}
  void ShowFrame() override {
    lastChanged_ = CellsChanged(shown_, ScreenCells());
    lastShape_ = ShapeOfChange(shown_, ScreenCells());
    WriteFrame(first_ ? nullptr : &shown_, ScreenCells(), CursorScreenColumn(), CursorScreenRow(),
               frame_);
    shown_ = ScreenCells();
    first_ = false;
  }
  Key NextKey() override {
    if (next_ == keys_.size()) throw ProgramEnd{kStatusBreak};
    return Key{true, keys_[next_++]};
  }
  std::size_t lastBytes() const { return frame_.length; }
  int lastChanged() const { return lastChanged_; }
  ChangeShape lastShape() const { return lastShape_; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  bool first_ = true;
  Screen shown_{};
  FrameBytes frame_;
  int lastChanged_ = 0;
  ChangeShape lastShape_;
};

void MeasureFrames() {
  FrameMeter menu("");
  RunOnConsole(menu, [] { MainMenuLoop(); });
  std::printf(
      "first frame of the menu:       %5zu bytes for 2000 cells painted (goal: at most 3000)\n",
      menu.lastBytes());

  FrameMeter pass("100 10 2 100\rr1000\r");
  RunOnConsole(pass, [] { RadialSystemScreen(); });
  std::printf(
      "radial pass after R changes:   %5zu bytes for %d changed cells in %d runs, %d colour "
      "changes\n",
      pass.lastBytes(), pass.lastChanged(), pass.lastShape().runs, pass.lastShape().colourChanges);

  FrameMeter idle("100 10 2 100\rx");
  RunOnConsole(idle, [] { RadialSystemScreen(); });
  std::printf("frame with nothing changed:    %5zu bytes for %d changed cells\n", idle.lastBytes(),
              idle.lastChanged());
}

// Types "r100\r" again and again: each round is one entry and one full pass of the table.
class PassDriver : public ConsoleBackend {
 public:
  explicit PassDriver(long passes) : passesLeft_(passes) {}
  void ShowFrame() override {}
  Key NextKey() override {
    static const char kSetup[] = "100 10 2 100\r";
    static const char kRound[] = "r100\r";
    if (setup_ < sizeof kSetup - 1) return Key{true, kSetup[setup_++]};
    countingAllocations = true;  // from the end of the first pass on
    if (round_ == 0 && passesLeft_-- == 0) {
      countingAllocations = false;
      throw ProgramEnd{kStatusBreak};
    }
    const char ch = kRound[round_];
    round_ = (round_ + 1) % (sizeof kRound - 1);
    return Key{true, ch};
  }

 private:
  long passesLeft_;
  std::size_t setup_ = 0;
  std::size_t round_ = 0;
};

void MeasurePasses() {
  constexpr long kPasses = 20000;
  PassDriver driver(kPasses);
  allocations = 0;
  const auto start = std::chrono::steady_clock::now();
  RunOnConsole(driver, [] { RadialSystemScreen(); });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  countingAllocations = false;
  std::printf(
      "radial passes per second:      %7.0f (16 RadialSystemResistance calls and the redraw "
      "each)\n",
      kPasses / seconds);
  std::printf("heap allocations during passes: %ld in %ld passes (goal: 0)\n", allocations,
              kPasses);
}

long CpuTicks(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  char text[1024] = {};
  const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  const char* field = std::strrchr(text, ')');  // the fields after the command name
  if (field == nullptr || length == 0) return -1;
  long utime = 0, stime = 0;
  std::sscanf(field + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
  return utime + stime;
}

// Starts the program on a pseudo-terminal, lets it wait at the menu and reads its CPU time.
void MeasureIdle(const char* program) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    std::printf("CPU while waiting:             no pseudo-terminal here\n");
    return;
  }
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(ptsname(master), O_RDWR);
    dup2(slave, 0);
    dup2(slave, 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  char drain[4096];
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  fcntl(master, F_SETFL, O_NONBLOCK);
  while (std::chrono::steady_clock::now() < until) {
    while (read(master, drain, sizeof drain) > 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const long before = CpuTicks(child);
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const long after = CpuTicks(child);
  const long ticksPerSecond = sysconf(_SC_CLK_TCK);
  std::printf("CPU while waiting 2 s at menu: %ld ms (a blocking wait uses none)\n",
              (after - before) * 1000 / ticksPerSecond);
  const char quit = 'q';
  (void)!write(master, &quit, 1);
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
}

}  // namespace

int main(int argc, char** argv) {
  MeasureFrames();
  MeasurePasses();
  MeasureIdle(argc > 1 ? argv[1] : SOILOHMS_BINARY);
  MeasureCommands(argc > 1 ? argv[1] : SOILOHMS_BINARY);
  return 0;
}
