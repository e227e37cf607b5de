// The command-line figures: rows per second for a radial sweep of a million rows in each
// format to /dev/null, beside a plain loop over the same formulas that writes the same
// CSV (checked byte for byte), and the peak memory of sweeps of 100,000 and 10,000,000 rows.
#include "tests/bench/commands_bench.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/bench/reference_loop.h"

namespace {

constexpr int kRuns = 3;
constexpr int kLengths = 1000, kCounts = 1000;

struct ChildRun {
  bool ok = false;  // ended with status 0
  double seconds = 0;
  long peakKiB = 0;  // ru_maxrss
};

// Runs the program with the arguments, its standard output on `output`.
ChildRun RunTo(const char* output, const char* program, std::vector<std::string> arguments) {
  std::vector<char*> argv = {const_cast<char*>(program)};
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int file = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDOUT_FILENO);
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

// A radial sweep of lengths x counts rows, in `format`.
std::vector<std::string> RadialSweep(int lengths, int counts, const char* format = "csv") {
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
          format};
}

// The best of kRuns timings of `run`, or 0 when any run fails.
double BestSeconds(const std::function<bool(double*)>& run) {
  double best = 0;
  for (int i = 0; i < kRuns; ++i) {
    double seconds = 0;
    if (!run(&seconds)) return 0;
    best = i == 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

double ProgramSeconds(const char* program, const char* format) {
  return BestSeconds([&](double* seconds) {
    const ChildRun run = RunTo("/dev/null", program, RadialSweep(kLengths, kCounts, format));
    *seconds = run.seconds;
    return run.ok;
  });
}

double ReferenceSeconds(InputText inputs) {
  return BestSeconds([&](double* seconds) {
    const int null = open("/dev/null", O_WRONLY);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = WriteReferenceCsv(null, kLengths, kCounts, inputs);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    close(null);
    *seconds = elapsed.count();
    return ok;
  });
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// True when the loop writes the program's bytes, for a sweep of a few thousand rows.
bool ReferenceMatches(const char* program) {
  char folder[] = "/tmp/soilohms-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) return false;
  const std::string ours = std::string(folder) + "/program.csv";
  const std::string loops[] = {std::string(folder) + "/every-row.csv",
                               std::string(folder) + "/cached.csv"};
  bool same = RunTo(ours.c_str(), program, RadialSweep(37, 80)).ok;
  const InputText kinds[] = {InputText::kEveryRow, InputText::kCached};
  for (int i = 0; i < 2; ++i) {
    const int file = open(loops[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    same = WriteReferenceCsv(file, 37, 80, kinds[i]) && same;
    close(file);
    same = same && Contents(loops[i]) == Contents(ours);
    unlink(loops[i].c_str());
  }
  unlink(ours.c_str());
  rmdir(folder);
  return same;
}

double RowsPerSecond(double seconds) {
  return seconds > 0 ? kLengths * kCounts / seconds : 0;
}

void MeasureRowRates(const char* program) {
  const double csv = RowsPerSecond(ProgramSeconds(program, "csv"));
  const double table = RowsPerSecond(ProgramSeconds(program, "table"));
  const double json = RowsPerSecond(ProgramSeconds(program, "json"));
  const double everyRow = RowsPerSecond(ReferenceSeconds(InputText::kEveryRow));
  const double cached = RowsPerSecond(ReferenceSeconds(InputText::kCached));
  const bool same = ReferenceMatches(program);
  std::printf("command rows per second:       radials, 1000000 rows to /dev/null%s\n",
              csv > 0 && table > 0 && json > 0 ? "" : " FAILED");
  std::printf("  CSV:                         %.0f (goal: at least the cached loop's)\n", csv);
  std::printf("  table:                       %.0f (%.2f of CSV; goal: at least 0.5)\n", table,
              csv > 0 ? table / csv : 0);
  std::printf("  JSON Lines:                  %.0f (%.2f of CSV)\n", json,
              csv > 0 ? json / csv : 0);
  std::printf("  a plain loop, the same CSV:  %.0f formatting every column in every row%s\n",
              everyRow, same ? "" : " FAILED: not the program's bytes");
  std::printf("    and caching input text:    %.0f (CSV is %.2f of it)\n", cached,
              cached > 0 ? csv / cached : 0);
}

}  // namespace

void MeasureCommands(const char* program) {
  MeasureRowRates(program);
  const ChildRun shorter = RunTo("/dev/null", program, RadialSweep(100, 1000));
  const ChildRun longer = RunTo("/dev/null", program, RadialSweep(10000, 1000));
  const ChildRun help = RunTo("/dev/null", program, {"radials", "--help"});
  std::printf(
      "command peak memory:           %ld KiB for 100000 rows, %ld KiB for 10000000"
      " (goal: the same, under 10 MiB)%s\n",
      shorter.peakKiB, longer.peakKiB, shorter.ok && longer.ok ? "" : " FAILED");
  std::printf("  and for radials --help:      %ld KiB%s\n", help.peakKiB, help.ok ? "" : " FAILED");
}
