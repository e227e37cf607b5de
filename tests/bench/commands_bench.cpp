// The command-line figures: rows per second for a radial sweep of a million rows written
// as CSV to /dev/null, and the peak memory of sweeps of 100,000 and 10,000,000 rows.
#include "tests/bench/commands_bench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ChildRun {
  bool ok = false;  // ended with status 0
  double seconds = 0;
  long peakKiB = 0;  // ru_maxrss
};

// Runs the program with the arguments, its standard output on /dev/null.
ChildRun RunToDevNull(const char* program, std::vector<std::string> arguments) {
  std::vector<char*> argv = {const_cast<char*>(program)};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    execv(program, argv.data());
    _exit(127);
  }
  // ru_maxrss counts the child's copy of this process before the exec too; the run of
  // --help shows that floor.
  int status = 0;
  rusage usage = {};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(), usage.ru_maxrss};
}

// A radial sweep of lengths x counts rows, as CSV.
std::vector<std::string> RadialSweep(int lengths, int counts) {
  return {"radials",
          "--resistivity",
          "100",
          "--diameter",
          "2",
          "--depth",
          "100",
          "--length",
          "1:" + std::to_string(lengths),
          "--count",
          "1:" + std::to_string(counts),
          "--format",
          "csv"};
}

}  // namespace

void MeasureCommands(const char* program) {
  constexpr int kRuns = 3;
  double best = 0;
  bool ok = true;
  for (int run = 0; run < kRuns; ++run) {
    const ChildRun sweep = RunToDevNull(program, RadialSweep(1000, 1000));
    ok = ok && sweep.ok;
    best = run == 0 ? sweep.seconds : std::min(best, sweep.seconds);
  }
  std::printf(
      "command rows per second:       %.0f (radials, 1000000 rows as CSV to /dev/null;"
      " goal: 1000000)%s\n",
      1e6 / best, ok ? "" : " FAILED");
  const ChildRun shorter = RunToDevNull(program, RadialSweep(100, 1000));
  const ChildRun longer = RunToDevNull(program, RadialSweep(10000, 1000));
  const ChildRun help = RunToDevNull(program, {"radials", "--help"});
  std::printf(
      "command peak memory:           %ld KiB for 100000 rows, %ld KiB for 10000000"
      " (goal: the same, under 10 MiB)%s\n",
      shorter.peakKiB, longer.peakKiB, shorter.ok && longer.ok ? "" : " FAILED");
  std::printf("  and for radials --help:      %ld KiB%s\n", help.peakKiB, help.ok ? "" : " FAILED");
}
