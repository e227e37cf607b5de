#include "terminal/terminal_backend.h"

#include <errno.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <iterator>
#include <string_view>

#include "console/program_end.h"

namespace {

constexpr std::string_view kAutowrapOff = "\x1b[?7l";
constexpr std::string_view kReset = "\x1b[0m\x1b[?25h\x1b[?7h";

// Signals that end the program the orderly way, through main.
constexpr int kTerminatingSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals after which only the terminal is put right before the process dies.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL};

volatile sig_atomic_t terminatingSignal = 0;
volatile sig_atomic_t resized = 0;

// What the fatal-signal handler needs, set before the terminal is changed.
int rawInputFd = -1;
int resetOutputFd = -1;
termios modesToRestore{};

struct sigaction savedTerminating[std::size(kTerminatingSignals)];
struct sigaction savedFatal[std::size(kFatalSignals)];
struct sigaction savedWinch;
struct sigaction savedPipe;

void OnTerminatingSignal(int signal) {
  terminatingSignal = signal;
}

void OnResize(int) {
  resized = 1;
}

void OnFatalSignal(int signal) {
  if (rawInputFd >= 0) tcsetattr(rawInputFd, TCSANOW, &modesToRestore);
  if (resetOutputFd >= 0) {
    const ssize_t written = write(resetOutputFd, kReset.data(), kReset.size());
    static_cast<void>(written);
  }
  raise(signal);  // the handler was reset on entry: this is the default action
}

struct sigaction Action(void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigfillset(&action.sa_mask);
  return action;
}

bool IsIgnored(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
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
  InstallSignalHandlers();
  EnterRawMode();
  Send(kAutowrapOff.data(), kAutowrapOff.size());
  CheckSize();
}

void TerminalBackend::InstallSignalHandlers() {
  sigset_t blocked;
  sigemptyset(&blocked);
  for (int signal : kTerminatingSignals) sigaddset(&blocked, signal);
  sigaddset(&blocked, SIGWINCH);
  // Blocked all the time but inside the wait, so none arrives between check and wait.
  sigprocmask(SIG_BLOCK, &blocked, &savedMask_);
  terminatingSignal = 0;
  resized = 0;
  waitMask_ = savedMask_;
  for (std::size_t i = 0; i < std::size(kTerminatingSignals); ++i) {
    const int signal = kTerminatingSignals[i];
    sigdelset(&waitMask_, signal);
    sigaction(signal, nullptr, &savedTerminating[i]);
    if (IsIgnored(signal)) continue;  // started under nohup or the like: stays ignored
    const struct sigaction action = Action(OnTerminatingSignal, 0);
    sigaction(signal, &action, nullptr);
  }
  sigdelset(&waitMask_, SIGWINCH);
  const struct sigaction onResize = Action(OnResize, 0);
  sigaction(SIGWINCH, &onResize, &savedWinch);
  const struct sigaction ignore = Action(SIG_IGN, 0);
  sigaction(SIGPIPE, &ignore, &savedPipe);
  resetOutputFd = outputFd_;
  const struct sigaction onFatal =
      Action(OnFatalSignal, static_cast<int>(SA_RESETHAND | SA_NODEFER));
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &onFatal, &savedFatal[i]);
}

void TerminalBackend::RemoveSignalHandlers() {
  for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &savedFatal[i], nullptr);
  resetOutputFd = -1;
  sigaction(SIGPIPE, &savedPipe, nullptr);
  sigaction(SIGWINCH, &savedWinch, nullptr);
  for (std::size_t i = 0; i < std::size(kTerminatingSignals); ++i)
    sigaction(kTerminatingSignals[i], &savedTerminating[i], nullptr);
  sigprocmask(SIG_SETMASK, &savedMask_, nullptr);
}

void TerminalBackend::EnterRawMode() {
  inputIsTerminal_ = isatty(inputFd_) && tcgetattr(inputFd_, &savedModes_) == 0;
  if (!inputIsTerminal_) return;
  modesToRestore = savedModes_;
  rawInputFd = inputFd_;
  termios raw = savedModes_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inputFd_, TCSANOW, &raw);
}

void TerminalBackend::Restore() {
  if (!started_ || restored_) return;
  restored_ = true;
  if (!outputDead_) Send(kReset.data(), kReset.size());
  if (inputIsTerminal_) tcsetattr(inputFd_, TCSANOW, &savedModes_);
  rawInputFd = -1;
  RemoveSignalHandlers();
}

bool TerminalBackend::Send(const char* bytes, std::size_t count) {
  while (count > 0 && !outputDead_) {
    const ssize_t written = write(outputFd_, bytes, count);
    if (written > 0) {
      bytes += written;
      count -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd ready{outputFd_, POLLOUT, 0};
      poll(&ready, 1, -1);
    } else if (!(written < 0 && errno == EINTR)) {
      outputDead_ = true;
    }
  }
  return !outputDead_;
}

void TerminalBackend::ShowFrame() {
  if (!started_ || restored_ || outputDead_ || tooSmall_) return;
  WriteFrame(repaintAll_ ? nullptr : &shown_, ScreenCells(), CursorScreenColumn(),
             CursorScreenRow(), frame_);
  if (SendFrame()) {
    shown_ = ScreenCells();
    repaintAll_ = false;
  }
}

// A terminal too small for the screen shows a notice instead, until it is large enough.
// A size that cannot be read counts as large enough.
void TerminalBackend::CheckSize() {
  winsize size{};
  tooSmall_ = isatty(outputFd_) && ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 &&
              size.ws_row > 0 && (size.ws_col < kScreenColumns || size.ws_row < kScreenRows);
  if (!tooSmall_) return;
  WriteSizeNotice(size.ws_col, size.ws_row, frame_);
  SendFrame();
  repaintAll_ = true;
}

void TerminalBackend::HandleSignals() {
  if (terminatingSignal != 0) {
    const int signal = terminatingSignal;
    throw ProgramEnd{128 + signal, signal};
  }
  if (resized != 0) {
    resized = 0;
    repaintAll_ = true;  // the terminal may have moved or dropped what it showed
    CheckSize();
    ShowFrame();
  }
}

// Lets blocked signals that are already pending run their handlers.
void TerminalBackend::DeliverPendingSignals() {
  sigset_t pending;
  sigpending(&pending);
  bool any = sigismember(&pending, SIGWINCH) == 1;
  for (int signal : kTerminatingSignals) any = any || sigismember(&pending, signal) == 1;
  if (!any) return;
  const timespec now{0, 0};
  ppoll(nullptr, 0, &now, &waitMask_);
}

Key TerminalBackend::NextKey() {
  int quietMs = 0;
  int waitMs = kNoTimeout;
  for (;;) {
    DeliverPendingSignals();
    HandleSignals();
    if (outputDead_) throw ProgramEnd{kStatusBreak};
    if (pendingCount_ > 0 || inputEnded_) {
      const DecodedKey decoded =
          DecodeKey(pending_, pendingCount_, inputEnded_ ? kSequenceWaitMs : quietMs);
      if (decoded.consumed > 0) {
        pendingCount_ -= decoded.consumed;
        for (std::size_t i = 0; i < pendingCount_; ++i)
          pending_[i] = pending_[i + decoded.consumed];
        return decoded.key;
      }
      if (pendingCount_ == 0) throw ProgramEnd{kStatusBreak};
      waitMs = decoded.waitMs;
    }
    quietMs = WaitForInput(waitMs) ? 0 : waitMs;
  }
}

// Waits for input, a signal, or waitMs without either (kNoTimeout: no limit). False when
// the wait ran out.
bool TerminalBackend::WaitForInput(int waitMs) {
  pollfd input{inputFd_, POLLIN, 0};
  const timespec wait{waitMs / 1000, (waitMs % 1000) * 1'000'000L};
  const int ready = ppoll(&input, 1, waitMs == kNoTimeout ? nullptr : &wait, &waitMask_);
  if (ready == 0) return false;
  if (ready > 0)
    ReadInput();
  else if (errno != EINTR)
    inputEnded_ = true;
  return true;
}

void TerminalBackend::ReadInput() {
  const ssize_t count = read(inputFd_, pending_ + pendingCount_, sizeof pending_ - pendingCount_);
  if (count > 0)
    pendingCount_ += static_cast<std::size_t>(count);
  else if (count == 0 || (errno != EINTR && errno != EAGAIN))
    inputEnded_ = true;  // end of input, or the terminal has gone away
}

void RaiseWithDefaultAction(int signal) {
  const struct sigaction fallback = Action(SIG_DFL, 0);
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}
