#include "commands/engine/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

int WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = write(fd, data.data(), data.size());
    if (n < 0 && errno != EINTR) return errno;
    if (n > 0) data.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int WriteStraight(const char* path, std::string_view data, int flags = 0) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | flags, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, data);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The permissions of the file at path itself (not one a link there points to), or those
// the umask leaves a new one.
mode_t ModeFor(const char* path) {
  struct stat status {};
  if (lstat(path, &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// ----- The temporary file, removed by any terminating signal that comes while it exists -----

constexpr int kTerminatingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                       SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF};
char temporaryPath[4096];  // for the handler: a NUL-terminated copy, empty while none exists

void RemoveTemporaryAndDie(int signal) {
  if (temporaryPath[0] != '\0') unlink(temporaryPath);
  ::signal(signal, SIG_DFL);
  raise(signal);
}

// Handlers for the signals that would end the process as it stands; those ignored (as by
// nohup) stay ignored, and an ignored SIGXFSZ lets a write beyond the file-size limit fail
// with EFBIG instead.
class TemporaryFileGuard {
 public:
  explicit TemporaryFileGuard(const std::string& path) {
    if (path.size() >= sizeof temporaryPath) return;
    path.copy(temporaryPath, path.size());
    temporaryPath[path.size()] = '\0';
    for (std::size_t i = 0; i < std::size(kTerminatingSignals); ++i) {
      struct sigaction action {};
      action.sa_handler = RemoveTemporaryAndDie;
      sigfillset(&action.sa_mask);
      sigaction(kTerminatingSignals[i], nullptr, &saved_[i]);
      if (saved_[i].sa_handler == SIG_DFL) sigaction(kTerminatingSignals[i], &action, nullptr);
    }
    armed_ = true;
  }
  ~TemporaryFileGuard() {
    if (!armed_) return;
    for (std::size_t i = 0; i < std::size(kTerminatingSignals); ++i)
      sigaction(kTerminatingSignals[i], &saved_[i], nullptr);
    temporaryPath[0] = '\0';
  }
  TemporaryFileGuard(const TemporaryFileGuard&) = delete;
  TemporaryFileGuard& operator=(const TemporaryFileGuard&) = delete;

 private:
  struct sigaction saved_[std::size(kTerminatingSignals)] = {};
  bool armed_ = false;
};

// Writes a temporary file beside path and renames it over path itself: a symbolic link
// there is replaced, never the file it points to.
int WriteAndRename(const char* path, std::string_view data) {
  const std::string target = path;
  const std::size_t slash = target.rfind('/');
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  std::string temporary = target.substr(0, nameAt) + "." + target.substr(nameAt) + ".XXXXXX";
  const mode_t mode = ModeFor(path);
  sigset_t all, saved;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &saved);  // no signal between the file and its guard
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    const int error = errno;
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    return error;
  }
  const TemporaryFileGuard guard(temporary);
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  int error = WriteAll(fd, data);
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), path) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

}  // namespace

int WriteWholeFile(const char* path, std::string_view data) {
  // A device or a pipe, /dev/stdout among them (itself a link), is written to straight.
  struct stat status {};
  if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) return WriteStraight(path, data);
  const int error = WriteAndRename(path, data);
  // A folder that takes no new files may still hold a file we may write, but never
  // through a link.
  if (error == EACCES && lstat(path, &status) == 0 && S_ISREG(status.st_mode) &&
      access(path, W_OK) == 0)
    return WriteStraight(path, data, O_NOFOLLOW);
  return error;
}

int ReadWholeFile(const char* path, std::size_t most, std::string* data) {
  const bool standardInput = std::string_view(path) == "-";
  const int fd = standardInput ? 0 : open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  std::string read;
  char chunk[65536];
  int error = 0;
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    read.append(chunk, static_cast<std::size_t>(n));
    if (read.size() > most) {
      error = EFBIG;
      break;
    }
  }
  if (!standardInput) close(fd);
  if (error == 0) *data = std::move(read);
  return error;
}
