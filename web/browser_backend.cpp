#include "web/browser_backend.h"

#include <emscripten.h>

// The page's side: Module.showBytes writes into its terminal; Module.nextInput resolves to
// the bytes typed or pasted since the last call, or to none once waitMs have passed
// without any (a negative waitMs waits for as long as it takes).
// The bodies are JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, ShowBytesInPage, (const char* bytes, std::size_t count), {
  Module.showBytes(HEAPU8.slice(bytes, bytes + count));
});

EM_ASYNC_JS(int, WaitForPageInput, (unsigned char* into, int capacity, int waitMs), {
  const bytes = await Module.nextInput(capacity, waitMs);
  HEAPU8.set(bytes, into);
  return bytes.length;
});
// clang-format on

void BrowserBackend::Start() {
  Send(kTerminalSetUp.data(), kTerminalSetUp.size());
}

void BrowserBackend::Send(const char* bytes, std::size_t count) {
  if (count > 0) ShowBytesInPage(bytes, count);
}

void BrowserBackend::ShowFrame() {
  WriteFrame(repaintAll_ ? nullptr : &shown_, ScreenCells(), CursorScreenColumn(),
             CursorScreenRow(), frame_);
  Send(frame_.data, frame_.length);
  repaintAll_ = false;
  shown_ = ScreenCells();
}

Key BrowserBackend::NextKey() {
  int quietMs = 0;
  int waitMs = kNoTimeout;
  for (;;) {
    if (pendingCount_ > 0) {
      const DecodedKey decoded = DecodeKey(pending_, pendingCount_, quietMs);
      if (decoded.consumed > 0) {
        pendingCount_ -= decoded.consumed;
        for (std::size_t i = 0; i < pendingCount_; ++i)
          pending_[i] = pending_[i + decoded.consumed];
        return decoded.key;
      }
      waitMs = decoded.waitMs;
    }
    const int room = static_cast<int>(sizeof pending_ - pendingCount_);
    const int count = WaitForPageInput(pending_ + pendingCount_, room, waitMs);
    pendingCount_ += static_cast<std::size_t>(count);
    quietMs = count > 0 ? 0 : waitMs;
  }
}

void BrowserBackend::Finish(std::string_view stopMessage) {
  WriteTerminalReset(stopMessage, LastScreen::kFrame, CursorScreenColumn(), frame_);
  Send(frame_.data, frame_.length);
}
