// The console on a Unix terminal: raw keyboard input, frames of changed cells, and the
// terminal restored on every way out and while the program is suspended. The one place
// that deals with termios and file descriptors; the signals it acts on are noted by
// process_signals.
#pragma once

#include <signal.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "console/console.h"
#include "console/console_backend.h"
#include "terminal/frame_mirror.h"
#include "terminal/frame_writer.h"
#include "terminal/key_queue.h"
#include "terminal/process_signals.h"

class TerminalBackend : public ConsoleBackend, private ByteSource {
 public:
  TerminalBackend(int inputFd, int outputFd);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Raw keyboard mode when the input is a terminal, output without blocking, autowrap
  // off, signal handling.
  void Start();
  // Sends the changed cells and the cursor in one write.
  void ShowFrame() override;
  // The frame the program ends on, the size read again first: a terminal that has shrunk
  // since the last key gets the notice, not a screen it cannot hold.
  void ShowLastFrame();
  // Waits for a key. Throws ProgramEnd at the end of input, when the terminal has gone
  // away, and on a terminating signal (with that signal). Ctrl-Z and SIGTSTP suspend the
  // program here: the terminal is given back, and taken again and repainted once the
  // program is continued. While the terminal is too small for the screen, keys are dropped,
  // all but Ctrl-C and Ctrl-Z, and so are those still unread once it is large enough again.
  Key NextKey() override;
  // Puts the terminal back as it was found: modes, attributes, cursor, autowrap, file
  // status flags, and the signal handling. Safe to call more than once. A run-time error's
  // `stopMessage` is left before the user, with the shell's next output on a line of its
  // own (see WriteTerminalReset).
  void Restore(std::string_view stopMessage = {});
  // The errno of the write that failed, which ended the program; 0 while none has.
  int OutputError() const { return outputError_; }

 private:
  void SaveTerminal();
  void TakeTerminal();
  void LeaveTerminal(std::string_view stopMessage = {});
  bool Suspend(bool wholeGroup);
  bool IsSuspendKey(const Key& key) const;
  bool Send(const char* bytes, std::size_t count);
  bool WaitForRoom();
  bool SendFrame() { return Send(frame_.data, frame_.length); }
  void CheckSize();
  void ForgetTypedAhead();
  void HandleSignals();
  void DeliverPendingSignals();
  bool InForeground() const;
  void WaitForForeground();
  Arrival Wait(unsigned char* into, std::size_t room, int waitMs) override;

  int inputFd_;
  int outputFd_;
  bool started_ = false;
  bool restored_ = false;
  bool taken_ = false;  // the terminal is in the program's modes
  bool inputIsTerminal_ = false;
  bool outputDead_ = false;
  int outputError_ = 0;
  bool tooSmall_ = false;
  bool suspendKeyTyped_ = false;
  std::optional<std::chrono::steady_clock::time_point> giveUpOutputAt_;
  termios savedModes_{};
  int savedOutputFlags_ = -1;
  sigset_t savedMask_{};
  sigset_t waitMask_{};
  KeyQueue keys_;
  FrameMirror mirror_;
  FrameBytes frame_{};
};
