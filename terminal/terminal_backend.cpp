#include "terminal/terminal_backend.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/program_end.h"

namespace {

// Ctrl-Z and Ctrl-C come as bytes: raw mode turns off the terminal's own keys for them.
constexpr char kSuspendKey = '\x1a';
constexpr char kBreakKey = '\x03';
// Once the program is to end, a reader that has stopped taking output is waited for this
// long at most, all frames and the reset together.
constexpr std::chrono::milliseconds kOutputGrace{200};

termios RawModes(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // each byte of a frame reaches the terminal once
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

TerminalBackend::TerminalBackend(int inputFd, int outputFd)
    : inputFd_(inputFd), outputFd_(outputFd) {}

TerminalBackend::~TerminalBackend() {
  Restore();
}

void TerminalBackend::Start() {
  if (started_) return;
  started_ = true;
  CatchSignals(savedMask_, waitMask_);
  SaveTerminal();
  TakeTerminal();
  CheckSize();
}

void TerminalBackend::SaveTerminal() {
  inputIsTerminal_ = isatty(inputFd_) && tcgetattr(inputFd_, &savedModes_) == 0;
  savedOutputFlags_ = fcntl(outputFd_, F_GETFL);
  SetCrashRestore(inputIsTerminal_ ? inputFd_ : -1, savedModes_, outputFd_, savedOutputFlags_);
}

// From the foreground only: started or continued in the background, the program first
// waits to be brought back. Output that does not block, so that a terminal which stops
// reading holds back no signal: the program waits for room where signals come in.
void TerminalBackend::TakeTerminal() {
  WaitForForeground();
  taken_ = true;
  if (inputIsTerminal_) {
    const termios raw = RawModes(savedModes_);
    tcsetattr(inputFd_, TCSANOW, &raw);  // in the background this stops until brought back
  }
  if (savedOutputFlags_ >= 0) fcntl(outputFd_, F_SETFL, savedOutputFlags_ | O_NONBLOCK);
  Send(kTerminalSetUp.data(), kTerminalSetUp.size());
}

// The modes and attributes go back only from the foreground, where the terminal is the
// program's to change; the file status flags, shared with the shell, go back always.
void TerminalBackend::LeaveTerminal(std::string_view stopMessage) {
  if (taken_ && InForeground()) {
    const LastScreen shown = tooSmall_ ? LastScreen::kSizeNotice : LastScreen::kFrame;
    WriteTerminalReset(stopMessage, shown, CursorScreenColumn(), frame_);
    if (!outputDead_) SendFrame();
    if (inputIsTerminal_) tcsetattr(inputFd_, TCSANOW, &savedModes_);
  }
  taken_ = false;
  if (savedOutputFlags_ >= 0) fcntl(outputFd_, F_SETFL, savedOutputFlags_);
}

// True when the program's process group holds the terminal, or there is none to hold: no
// terminal, or one that is not the program's controlling terminal (tcgetpgrp says ENOTTY),
// which stops no one.
bool TerminalBackend::InForeground() const {
  if (!inputIsTerminal_) return true;
  const pid_t group = tcgetpgrp(inputFd_);
  return group < 0 || group == getpgrp();
}

// Until the program is in the foreground, it stops as a background job would, and a
// terminating signal that comes meanwhile (kill sends TERM, then CONT) ends it without its
// touching the terminal. Where no stop would hold, it goes on.
void TerminalBackend::WaitForForeground() {
  for (;;) {
    DeliverPendingSignals();
    if (const int signal = TerminatingSignal(); signal != 0) throw ProgramEnd{128 + signal, signal};
    if (InForeground() || StopIgnored() || !StopWouldHold()) return;
    StopUntilContinued(false);
  }
}

void TerminalBackend::Restore(std::string_view stopMessage) {
  if (!started_ || restored_) return;
  restored_ = true;
  LeaveTerminal(stopMessage);
  ClearCrashRestore();
  ReleaseSignals(savedMask_);
}

// Gives the terminal back as on exit and stops; true once continued. Where the stop would
// not hold, or SIGTSTP was ignored from the start, nothing changes.
bool TerminalBackend::Suspend(bool wholeGroup) {
  if (StopIgnored() || !StopWouldHold()) return false;
  LeaveTerminal();
  if (TerminatingSignal() == 0) StopUntilContinued(wholeGroup);  // else the end comes next
  return true;
}

bool TerminalBackend::Send(const char* bytes, std::size_t count) {
  while (count > 0 && !outputDead_) {
    const ssize_t written = write(outputFd_, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitForRoom()) return false;
    } else if (!(written < 0 && errno == EINTR)) {
      outputDead_ = true;
      outputError_ = written < 0 ? errno : EIO;
    }
  }
  return !outputDead_;
}

// Waits until the output takes more bytes, letting the signals in. After a terminating
// signal the wait is bounded: false once the grace has run out.
bool TerminalBackend::WaitForRoom() {
  pollfd ready{outputFd_, POLLOUT, 0};
  if (TerminatingSignal() == 0) ppoll(&ready, 1, nullptr, &waitMask_);
  if (TerminatingSignal() == 0) return true;
  const auto now = std::chrono::steady_clock::now();
  if (!giveUpOutputAt_) giveUpOutputAt_ = now + kOutputGrace;
  if (now >= *giveUpOutputAt_) return false;
  const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*giveUpOutputAt_ - now);
  const timespec grace{0, static_cast<long>(left.count())};
  return ppoll(&ready, 1, &grace, &waitMask_) > 0;
}

void TerminalBackend::ShowFrame() {
  if (!started_ || restored_ || !taken_ || outputDead_ || tooSmall_) return;
  mirror_.WriteUpdate(frame_);
  if (SendFrame())
    mirror_.Delivered();
  else
    mirror_.Forget();  // a frame cut short leaves the terminal's content unknown
}

void TerminalBackend::ShowLastFrame() {
  CheckSize();
  ShowFrame();
}

// A terminal too small for the screen shows a notice instead, until it is large enough.
// A size that cannot be read counts as large enough.
void TerminalBackend::CheckSize() {
  const bool wasTooSmall = tooSmall_;
  winsize size{};
  tooSmall_ = isatty(outputFd_) && ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
              size.ws_row > 0 && (size.ws_col < kScreenColumns || size.ws_row < kScreenRows);
  if (!tooSmall_) {
    if (wasTooSmall) ForgetTypedAhead();
    return;
  }
  WriteSizeNotice(size.ws_col, size.ws_row, frame_);
  SendFrame();
  mirror_.Forget();
}

// Whatever was typed while the notice stood in for the screen and has not been read yet
// goes, so that no key acts on a screen its typist could not see.
void TerminalBackend::ForgetTypedAhead() {
  keys_.Forget();
  if (inputIsTerminal_) tcflush(inputFd_, TCIFLUSH);
}

// A stop asked for is done first; once continued, the terminal is taken again. Then, as
// after a change of size, the whole screen is painted again.
void TerminalBackend::HandleSignals() {
  if (const int signal = TerminatingSignal(); signal != 0) throw ProgramEnd{128 + signal, signal};
  bool continuedNow = false;
  if (StopRequested() || suspendKeyTyped_) {
    continuedNow = Suspend(suspendKeyTyped_);
    ClearStopRequest();
    suspendKeyTyped_ = false;
  }
  continuedNow = TakeContinued() || continuedNow;
  const bool resizedNow = TakeResized();
  if (!continuedNow && !resizedNow) return;
  if (continuedNow) TakeTerminal();
  mirror_.Forget();  // the terminal may have moved, dropped or replaced what it showed
  CheckSize();
  ShowFrame();
}

// A Ctrl-Z typed at a terminal; from a pipe it is a control character like any other.
bool TerminalBackend::IsSuspendKey(const Key& key) const {
  return inputIsTerminal_ && key.hasChar && key.ch == kSuspendKey;
}

// Lets blocked signals that are already pending run their handlers.
void TerminalBackend::DeliverPendingSignals() {
  if (!CaughtSignalPending()) return;
  const timespec now{0, 0};
  ppoll(nullptr, 0, &now, &waitMask_);
}

// Signals are seen to before each key and after each wait: none waits behind keys typed
// ahead, and a hang-up ends the program with its signal rather than as the end of input.
Key TerminalBackend::NextKey() {
  for (;;) {
    DeliverPendingSignals();
    HandleSignals();
    if (outputDead_) throw ProgramEnd{kStatusOutputFailed};
    if (keys_.Finished()) throw ProgramEnd{kStatusBreak};
    const std::optional<Key> key = keys_.Take(*this);
    if (!key) continue;
    if (IsSuspendKey(*key)) {
      suspendKeyTyped_ = true;  // done at the top of the loop, as a SIGTSTP would be
      continue;
    }
    const bool isBreak = key->hasChar && key->ch == kBreakKey;
    if (!tooSmall_ || isBreak) return *key;
    // else a key for a screen nobody can see
  }
}

// Waits for input, a signal, or waitMs without either (kNoTimeout: no limit).
ByteSource::Arrival TerminalBackend::Wait(unsigned char* into, std::size_t room, int waitMs) {
  pollfd input{inputFd_, POLLIN, 0};
  const timespec wait{waitMs / 1000, (waitMs % 1000) * 1'000'000L};
  const int ready = ppoll(&input, 1, waitMs == kNoTimeout ? nullptr : &wait, &waitMask_);
  if (ready == 0) return {Outcome::kQuiet};
  if (ready < 0) return {errno == EINTR ? Outcome::kInterrupted : Outcome::kEnded};
  const ssize_t count = read(inputFd_, into, room);
  if (count > 0) return {Outcome::kBytes, static_cast<std::size_t>(count)};
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return {Outcome::kInterrupted};
  return {Outcome::kEnded};  // end of input, or the terminal has gone away
}
