#include "terminal/process_signals.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>

#include "terminal/frame_writer.h"

namespace {

// Signals whose default action ends the process and which can wait for the main flow: it
// restores the terminal, then ends the process by the same signal. XCPU and XFSZ are
// among them: the kernel never forces them through the mask (a write past the file size
// limit fails with EFBIG while SIGXFSZ waits).
constexpr int kTerminatingSignals[] = {
    SIGTERM,   SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals that may come from a fault in the program itself and so cannot be held back:
// their handler restores the terminal, then the process dies by the signal.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};

volatile sig_atomic_t terminatingSignal = 0;
volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t resized = 0;
bool stopIgnored = false;

sigset_t caught;
struct sigaction savedActions[NSIG];

// What the crash handler restores, set before the terminal is changed.
int crashModesFd = -1;
termios crashModes{};
int crashOutputFd = -1;
int crashOutputFlags = -1;

// The crash handlers run here, so that a stack overflow can be handled too.
alignas(16) char crashStack[64 * 1024];
stack_t savedStack;

void OnTerminatingSignal(int signal) {
  terminatingSignal = signal;
}

void OnStop(int) {
  stopRequested = 1;
}

void OnContinue(int) {
  continued = 1;
}

void OnResize(int) {
  resized = 1;
}

void OnCrashSignal(int signal) {
  if (crashModesFd >= 0) tcsetattr(crashModesFd, TCSANOW, &crashModes);
  if (crashOutputFd >= 0) {
    const ssize_t written = write(crashOutputFd, kTerminalReset.data(), kTerminalReset.size());
    static_cast<void>(written);
    if (crashOutputFlags >= 0) fcntl(crashOutputFd, F_SETFL, crashOutputFlags);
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

sigset_t OnlySignal(int signal) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  return only;
}

bool IsIgnored(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

// Real-time signals end the process by default too.
template <typename Visit>
void ForEachTerminatingSignal(Visit visit) {
  for (int signal : kTerminatingSignals) visit(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) visit(signal);
}

// Catches `signal` with `handler` unless it is ignored from the start and must stay so.
void Catch(int signal, void (*handler)(int), bool evenIfIgnored = false) {
  sigaction(signal, nullptr, &savedActions[signal]);
  if (savedActions[signal].sa_handler == SIG_IGN && !evenIfIgnored) return;
  sigaddset(&caught, signal);
  const struct sigaction action = Action(handler, 0);
  sigaction(signal, &action, nullptr);
}

void InstallCrashHandlers() {
  stack_t ours{};
  ours.ss_sp = crashStack;
  ours.ss_size = sizeof crashStack;
  sigaltstack(&ours, &savedStack);
  const struct sigaction onCrash =
      Action(OnCrashSignal, static_cast<int>(SA_RESETHAND | SA_NODEFER | SA_ONSTACK));
  for (int signal : kCrashSignals) {
    sigaction(signal, nullptr, &savedActions[signal]);
    if (savedActions[signal].sa_handler != SIG_IGN) sigaction(signal, &onCrash, nullptr);
  }
}

void RemoveCrashHandlers() {
  for (int signal : kCrashSignals) sigaction(signal, &savedActions[signal], nullptr);
  savedStack.ss_flags &= SS_DISABLE;
  sigaltstack(&savedStack, nullptr);
}

}  // namespace

void CatchSignals(sigset_t& savedMask, sigset_t& waitMask) {
  terminatingSignal = 0;
  stopRequested = 0;
  continued = 0;
  resized = 0;
  sigemptyset(&caught);
  ForEachTerminatingSignal([](int signal) { Catch(signal, OnTerminatingSignal); });
  stopIgnored = IsIgnored(SIGTSTP);
  Catch(SIGTSTP, OnStop);
  Catch(SIGCONT, OnContinue, true);  // ignored or not, SIGCONT continues the process
  Catch(SIGWINCH, OnResize, true);
  // Blocked all the time but inside the waits, so none arrives between check and wait.
  sigprocmask(SIG_BLOCK, &caught, &savedMask);
  waitMask = savedMask;
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&caught, signal) == 1) sigdelset(&waitMask, signal);
  const struct sigaction ignore = Action(SIG_IGN, 0);
  sigaction(SIGPIPE, &ignore, &savedActions[SIGPIPE]);
  InstallCrashHandlers();
}

void ReleaseSignals(const sigset_t& savedMask) {
  RemoveCrashHandlers();
  sigaction(SIGPIPE, &savedActions[SIGPIPE], nullptr);
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&caught, signal) == 1) sigaction(signal, &savedActions[signal], nullptr);
  sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}

bool CaughtSignalPending() {
  sigset_t pending;
  sigpending(&pending);
  for (int signal = 1; signal < NSIG; ++signal)
    if (sigismember(&caught, signal) == 1 && sigismember(&pending, signal) == 1) return true;
  return false;
}

int TerminatingSignal() {
  return terminatingSignal;
}

bool StopRequested() {
  return stopRequested != 0;
}

void ClearStopRequest() {
  stopRequested = 0;
}

bool TakeContinued() {
  const bool was = continued != 0;
  continued = 0;
  return was;
}

bool TakeResized() {
  const bool was = resized != 0;
  resized = 0;
  return was;
}

bool StopIgnored() {
  return stopIgnored;
}

void SetCrashRestore(int modesFd, const termios& modes, int outputFd, int outputFlags) {
  crashModes = modes;
  crashModesFd = modesFd;
  crashOutputFlags = outputFlags;
  crashOutputFd = outputFd;
}

void ClearCrashRestore() {
  crashModesFd = crashOutputFd = crashOutputFlags = -1;
}

// A child in the process group tries a stop: it stops only where the stop would hold.
bool StopWouldHold() {
  const struct sigaction byDefault = Action(SIG_DFL, 0);
  struct sigaction savedChild {};
  sigaction(SIGCHLD, &byDefault, &savedChild);  // so that the child can be waited for
  const pid_t child = fork();
  if (child == 0) {
    sigaction(SIGTSTP, &byDefault, nullptr);
    const sigset_t stop = OnlySignal(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    _exit(0);
  }
  int status = 0;
  pid_t waited = -1;
  do {
    waited = child > 0 ? waitpid(child, &status, WUNTRACED) : -1;
  } while (waited < 0 && errno == EINTR);
  const bool held = waited < 0 || WIFSTOPPED(status);  // without a child, try the stop
  if (waited > 0 && WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  sigaction(SIGCHLD, &savedChild, nullptr);
  return held;
}

void StopUntilContinued(bool wholeGroup) {
  const struct sigaction byDefault = Action(SIG_DFL, 0);
  struct sigaction handler {};
  sigaction(SIGTSTP, &byDefault, &handler);
  if (wholeGroup)
    kill(0, SIGTSTP);
  else
    raise(SIGTSTP);
  const sigset_t stop = OnlySignal(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the signal held back stops the process here
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &handler, nullptr);
  // The caller takes the terminal again; the SIGCONT that continued the process is spent.
  const sigset_t resume = OnlySignal(SIGCONT);
  const timespec now{0, 0};
  sigtimedwait(&resume, nullptr, &now);
}

void RaiseWithDefaultAction(int signal) {
  const struct sigaction fallback = Action(SIG_DFL, 0);
  sigaction(signal, &fallback, nullptr);
  const sigset_t only = OnlySignal(signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}
