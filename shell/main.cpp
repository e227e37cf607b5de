// The program: the console on the terminal of standard input and output.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "console/program_end.h"
#include "shell/arguments.h"
#include "shell/program.h"
#include "terminal/terminal_backend.h"

namespace {

// Hands back how the program ended as a value, whether Start threw a ProgramEnd or RunProgram
// returned one; any other exception passes on to main, which restores the terminal.
ProgramEnd RunOnTerminal(TerminalBackend& terminal) {
  try {
    terminal.Start();
  } catch (const ProgramEnd& end) {  // ended before it took the terminal
    return end;
  }
  const ProgramEnd end = RunProgram(terminal);
  terminal.ShowLastFrame();
  return end;
}

}  // namespace

int main(int argc, char** argv) {
  // A command line dealt with in full returns here, before a TerminalBackend exists.
  if (const int status = RunArguments(argc, argv); status != kRunScreens) return status;
  TerminalBackend terminal(STDIN_FILENO, STDOUT_FILENO);
  ProgramEnd end{kStatusBreak};
  try {
    end = RunOnTerminal(terminal);
  } catch (const std::exception& error) {
    // The terminal is restored first, so that the message is not written over the screens.
    terminal.Restore();
    std::fprintf(stderr, "soilohms: %s\n", error.what());
    return kStatusBreak;
  } catch (...) {
    terminal.Restore();
    return kStatusBreak;
  }
  terminal.Restore(end.Message());
  // Raised only after the terminal is restored, since the signal's default action may end the
  // process here.
  if (end.signal != 0) RaiseWithDefaultAction(end.signal);
  // An output error replaces the status the program ended with.
  if (terminal.OutputError() != 0) {
    std::fprintf(stderr, "soilohms: cannot write the screen: %s\n",
                 std::strerror(terminal.OutputError()));
    return kStatusOutputFailed;
  }
  return end.status;
}
