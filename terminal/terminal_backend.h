// The console on a Unix terminal: raw keyboard input, frames of changed cells, and the
// terminal restored on every way out. The one place that deals with termios, file
// descriptors and signals.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>

#include "console/console.h"
#include "console/console_backend.h"
#include "terminal/frame_writer.h"
#include "terminal/key_decoder.h"

class TerminalBackend : public ConsoleBackend {
 public:
  TerminalBackend(int inputFd, int outputFd);
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  // Raw keyboard mode when the input is a terminal, autowrap off, signal handling.
  void Start();
  // Sends the changed cells and the cursor in one write.
  void ShowFrame() override;
  // Waits for a key. Throws ProgramEnd at the end of input, when the terminal has gone
  // away, and on a terminating signal (with that signal).
  Key NextKey() override;
  // Puts the terminal back as it was found: modes, attributes, cursor, autowrap, and
  // the signal handling. Safe to call more than once.
  void Restore();

 private:
  void InstallSignalHandlers();
  void RemoveSignalHandlers();
  void EnterRawMode();
  bool Send(const char* bytes, std::size_t count);
  bool SendFrame() { return Send(frame_.data, frame_.length); }
  void CheckSize();
  void HandleSignals();
  void DeliverPendingSignals();
  bool WaitForInput(int waitMs);
  void ReadInput();

  int inputFd_;
  int outputFd_;
  bool started_ = false;
  bool restored_ = false;
  bool inputIsTerminal_ = false;
  bool outputDead_ = false;
  bool inputEnded_ = false;
  bool tooSmall_ = false;
  bool repaintAll_ = true;
  termios savedModes_{};
  sigset_t savedMask_{};
  sigset_t waitMask_{};
  unsigned char pending_[2 * kMaxSequenceBytes]{};
  std::size_t pendingCount_ = 0;
  Screen shown_{};
  FrameBytes frame_{};
};

// Ends the process by `signal` with its default action, as if it had never been caught.
// Returns only if that action does not end the process.
void RaiseWithDefaultAction(int signal);
