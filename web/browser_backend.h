// The console in a web page: frames go to the page's terminal (xterm.js) as the same ANSI
// bytes a Unix terminal gets, and the bytes the page's terminal sends for keys come back
// through the same key queue. Waiting for a key suspends the WebAssembly program until
// the page delivers input, so the page uses no CPU while it waits.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"
#include "console/console_backend.h"
#include "terminal/frame_mirror.h"
#include "terminal/frame_writer.h"
#include "terminal/key_queue.h"

class BrowserBackend : public ConsoleBackend, private ByteSource {
 public:
  BrowserBackend() = default;
  BrowserBackend(const BrowserBackend&) = delete;
  BrowserBackend& operator=(const BrowserBackend&) = delete;

  // Autowrap off, as on a Unix terminal.
  void Start();
  // Sends the changed cells and the cursor as one write to the page's terminal.
  void ShowFrame() override;
  // Waits for a key. There is no end of input in a page: only the program ends itself.
  Key NextKey() override;
  // Gives the page's terminal back as the program found it: colours, cursor, autowrap. A
  // run-time error's `stopMessage` gets its line ended, as on a Unix terminal.
  void Finish(std::string_view stopMessage = {});

 private:
  void Send(const char* bytes, std::size_t count);
  Arrival Wait(unsigned char* into, std::size_t room, int waitMs) override;

  KeyQueue keys_;
  FrameMirror mirror_;
  FrameBytes frame_{};
};
