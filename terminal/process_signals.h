// The process's signal handling while the terminal back end runs. The signals it acts on
// are blocked but inside the back end's waits, and their handlers only note what arrived;
// the back end does the work in its main flow. Crash signals cannot wait: their handler
// puts the terminal back itself, on a stack of its own, before the process dies.
#pragma once

#include <signal.h>
#include <termios.h>

// Catches and blocks every signal whose default action ends the process (but those
// ignored from the start, which stay ignored), SIGTSTP, SIGCONT and SIGWINCH; ignores
// SIGPIPE; installs the crash handlers. Fills the mask the back end waits with.
void CatchSignals(sigset_t& savedMask, sigset_t& waitMask);
// Undoes CatchSignals.
void ReleaseSignals(const sigset_t& savedMask);
// Whether a caught signal is pending, held back by the mask.
bool CaughtSignalPending();

// What the handlers noted: a terminating signal (0: none), a stop asked by SIGTSTP,
// a continue after any stop, a change of the terminal's size.
int TerminatingSignal();
bool StopRequested();
void ClearStopRequest();
bool TakeContinued();
bool TakeResized();
// SIGTSTP was ignored from the start: nothing is to stop the program then.
bool StopIgnored();

// What a crash handler restores before the process dies: the modes of the terminal on
// modesFd, and on outputFd the attributes and the file status flags. -1: nothing.
void SetCrashRestore(int modesFd, const termios& modes, int outputFd, int outputFlags);
void ClearCrashRestore();

// Whether a stop would hold now: the kernel drops a stop signal sent to an orphaned
// process group, one that no job-control shell could continue.
bool StopWouldHold();
// Stops the process with SIGTSTP, or with wholeGroup its process group, as a Ctrl-Z typed
// at the terminal would; returns once the process is continued.
void StopUntilContinued(bool wholeGroup);

// Ends the process by `signal` with its default action, as if it had never been caught.
// Returns only if that action does not end the process.
void RaiseWithDefaultAction(int signal);
