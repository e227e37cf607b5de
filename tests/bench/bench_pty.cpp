/*
 * Runs a program on a pseudo-terminal of the console's screen size and drives it from the master
 * side: keys are typed there and output is read back up to a given ending. A terminal or fork that
 * fails ends the whole benchmark, while unreadable CPU times give -1.
 */
#include "tests/bench/bench_pty.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/console.h"

namespace {

[[noreturn]] void GiveUp(const char* what) {
  std::fprintf(stderr, "soilohms_bench: %s\n", what);
  std::exit(1);
}

}  // namespace

PtyPair OpenScreenPty() {
  winsize size{};
  size.ws_col = kScreenColumns;
  size.ws_row = kScreenRows;
  PtyPair pty;
  if (openpty(&pty.master, &pty.slave, nullptr, nullptr, &size) != 0)
    GiveUp("no pseudo-terminal here");
  return pty;
}

void ClosePty(PtyPair& pty) {
  for (int* fd : {&pty.master, &pty.slave}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
}

pid_t StartOnPty(const char* program, PtyPair& pty) {
  const pid_t child = fork();
  if (child < 0) GiveUp("cannot fork");
  if (child == 0) {
    close(pty.master);
    if (login_tty(pty.slave) != 0) _exit(127);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  // With this copy open, the master would not see a hang-up when the child exits. The -1 keeps
  // ClosePty from closing the number again.
  close(pty.slave);
  pty.slave = -1;
  return child;
}

void Type(int master, char key) {
  if (write(master, &key, 1) != 1) GiveUp("cannot type at the terminal");
}

bool WaitReadable(int fd) {
  pollfd ready{fd, POLLIN, 0};
  return poll(&ready, 1, 1000) > 0;
}

std::string ReadUntil(int fd, std::string_view end) {
  std::string bytes;
  char chunk[4096];
  // The ending must be the last bytes read so far; more output behind it in the same read keeps
  // the loop waiting.
  while (!bytes.ends_with(end)) {
    if (!WaitReadable(fd)) GiveUp("the terminal went quiet before the end of a frame");
    const ssize_t count = read(fd, chunk, sizeof chunk);
    if (count <= 0) GiveUp("the terminal closed before the end of a frame");
    bytes.append(chunk, static_cast<std::size_t>(count));
  }
  return bytes;
}

long CpuMilliseconds(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  char text[1024] = {};
  const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  // The last parenthesis is sought because the command name may contain some itself.
  const char* field = std::strrchr(text, ')');  // the fields after the command name
  if (field == nullptr || length == 0) return -1;
  long utime = 0, stime = 0;
  std::sscanf(field + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
  // The times are in clock ticks: at 100 a second, 5 + 2 ticks give 70 ms.
  return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

double Microseconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double, std::micro>(duration).count();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  // An even count takes the upper middle value: 1, 2, 3, 4 gives 3.
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}
