/*
 * Sends the buffered bytes with write(2) and splits text that does not fit in the space left.
 */
#include "commands/engine/output_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

void OutputBuffer::AppendInParts(std::string_view text) {
  while (!text.empty()) {
    if (used_ == kCapacity) Flush();
    const std::size_t n = std::min(text.size(), kCapacity - used_);
    std::memcpy(data_ + used_, text.data(), n);
    used_ += n;
    text.remove_prefix(n);
  }
}

bool OutputBuffer::Flush() {
  ++flushes_;
  std::size_t sent = 0;
  while (error_ == 0 && sent < used_) {
    const ssize_t n = write(fd_, data_ + sent, used_ - sent);
    if (n >= 0) {
      // A short write only moves sent on; the loop then offers the rest.
      sent += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      error_ = errno;
    }
  }
  // Emptied even after a failure, so AppendInParts finds room again and its loop ends.
  used_ = 0;
  return error_ == 0;
}
