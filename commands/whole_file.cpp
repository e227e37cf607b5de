#include "commands/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

int WriteStraight(const char* path, std::string_view data) {
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, data);
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

// The permissions of the file there now, or those the umask leaves a new one.
mode_t ModeFor(const std::string& target) {
  struct stat status {};
  if (stat(target.c_str(), &status) == 0) return status.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

int WriteAndRename(const std::string& target, std::string_view data) {
  const std::size_t slash = target.rfind('/');
  const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  std::string temporary = target.substr(0, nameAt) + "." + target.substr(nameAt) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return errno;
  int error = WriteAll(fd, data);
  if (error == 0 && fchmod(fd, ModeFor(target)) != 0) error = errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) unlink(temporary.c_str());
  return error;
}

}  // namespace

int WriteWholeFile(const char* path, std::string_view data) {
  struct stat status {};
  if (stat(path, &status) == 0 && !S_ISREG(status.st_mode)) return WriteStraight(path, data);
  std::string target = path;
  if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
    char* resolved = realpath(path, nullptr);
    if (resolved == nullptr) return WriteStraight(path, data);  // a link to no file yet
    target = resolved;
    std::free(resolved);
  }
  const int error = WriteAndRename(target, data);
  // A folder that takes no new files may still hold a file we may write.
  if (error == EACCES && access(target.c_str(), W_OK) == 0) return WriteStraight(path, data);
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
