// The program: the console on the terminal of standard input and output.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "console/program_end.h"
#include "console/terminal_backend.h"
#include "shell/program.h"

namespace {

ProgramEnd RunOnTerminal(TerminalBackend& terminal) {
  terminal.Start();
  const ProgramEnd end = RunProgram(terminal);
  terminal.ShowFrame();
  return end;
}

}  // namespace

int main() {
  TerminalBackend terminal(STDIN_FILENO, STDOUT_FILENO);
  ProgramEnd end{kStatusBreak};
  try {
    end = RunOnTerminal(terminal);
  } catch (const std::exception& error) {
    terminal.Restore();
    std::fprintf(stderr, "soilohms: %s\n", error.what());
    return kStatusBreak;
  } catch (...) {
    terminal.Restore();
    return kStatusBreak;
  }
  terminal.Restore();
  if (end.signal != 0) RaiseWithDefaultAction(end.signal);
  return end.status;
}
