// Drives the whole program in-process from arbitrary terminal bytes. Every run either waits for
// more keys (input then ends with 255) or ends with one of the program's exit statuses; the
// cursor never leaves the grid and the line buffer never outgrows its 126 characters.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/line_buffer_testing.h"
#include "console/real_io.h"
#include "shell/program.h"
#include "terminal/key_decoder.h"

namespace {

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

class FuzzKeys : public ConsoleBackend {
 public:
  FuzzKeys(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  void ShowFrame() override {
    if (CursorScreenColumn() < 1 || CursorScreenColumn() > kScreenColumns ||
        CursorScreenRow() < 1 || CursorScreenRow() > kScreenRows)
      Fail("cursor outside the grid");
    if (LineBufferRest().size() > kLineCapacity) Fail("line buffer overflow");
  }
  // The bytes go through the terminal's key decoder; their end counts as the longest pause.
  Key NextKey() override {
    if (next_ == size_) throw ProgramEnd{kStatusBreak};
    const DecodedKey decoded = DecodeKey(data_ + next_, size_ - next_, kSequenceWaitMs);
    if (decoded.consumed == 0 || decoded.consumed > size_ - next_) Fail("decoder took no bytes");
    next_ += decoded.consumed;
    return decoded.key;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t next_ = 0;
};

bool IsExitStatus(int status) {
  for (int known : {0, 106, 200, 205, 207, 255})
    if (status == known) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzKeys keys(data, size);
  ProgramEnd end;
  try {
    end = RunProgram(keys);
  } catch (...) {
    Fail("an exception other than the program's end escaped");
  }
  if (!IsExitStatus(end.status) || end.signal != 0) Fail("unexpected exit status");
  keys.ShowFrame();
  return 0;
}
