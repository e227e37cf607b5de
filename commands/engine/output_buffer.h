// Output to a file descriptor through one fixed buffer, sent with write(2). After a
// failed write everything further is dropped and the error is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  explicit OutputBuffer(int fd) : fd_(fd) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view text) {
    if (text.size() > kCapacity - used_) return AppendInParts(text);
    std::memcpy(data_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Append(char ch) {
    if (used_ == kCapacity) Flush();
    data_[used_++] = ch;
  }
  // Room for `size` (at most kCapacity) bytes written straight into the buffer, which
  // Commit then takes.
  char* Room(std::size_t size) {
    if (size > kCapacity - used_) Flush();
    return data_ + used_;
  }
  void Commit(std::size_t size) { used_ += size; }
  // Where the next byte goes, and how many times the buffer has been sent: what lies before
  // End() since the count last changed is still there to be read.
  const char* End() const { return data_ + used_; }
  std::uint64_t Flushes() const { return flushes_; }
  // Sends what is buffered; false once any write has failed.
  bool Flush();
  // The errno of the write that failed, 0 while none has.
  int error() const { return error_; }

 private:
  void AppendInParts(std::string_view text);

  int fd_;
  int error_ = 0;
  std::size_t used_ = 0;
  std::uint64_t flushes_ = 0;
  char data_[kCapacity];
};
