// Output to a file descriptor through one fixed buffer, sent with write(2). After a
// failed write everything further is dropped and the error is kept.
#pragma once

#include <cstddef>
#include <string_view>

class OutputBuffer {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  explicit OutputBuffer(int fd) : fd_(fd) {}
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  void Append(std::string_view text);
  void Append(char ch) {
    if (used_ == kCapacity) Flush();
    data_[used_++] = ch;
  }
  // Sends what is buffered; false once any write has failed.
  bool Flush();
  // The errno of the write that failed, 0 while none has.
  int error() const { return error_; }

 private:
  int fd_;
  int error_ = 0;
  std::size_t used_ = 0;
  char data_[kCapacity];
};
