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
  mirror_.WriteUpdate(frame_);
  Send(frame_.data, frame_.length);
  mirror_.Delivered();
}

Key BrowserBackend::NextKey() {
  for (;;) {
    if (const std::optional<Key> key = keys_.Take(*this)) return *key;
  }
}

// The page gives no bytes only once the wait has run out.
ByteSource::Arrival BrowserBackend::Wait(unsigned char* into, std::size_t room, int waitMs) {
  const int count = WaitForPageInput(into, static_cast<int>(room), waitMs);
  if (count > 0) return {Outcome::kBytes, static_cast<std::size_t>(count)};
  return {Outcome::kQuiet};
}

void BrowserBackend::Finish(std::string_view stopMessage) {
  WriteTerminalReset(stopMessage, LastScreen::kFrame, CursorScreenColumn(), frame_);
  Send(frame_.data, frame_.length);
}
