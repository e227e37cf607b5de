// The program: the console on the terminal of standard input and output.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "console/program_end.h"
#include "shell/program.h"
#include "terminal/terminal_backend.h"

namespace {

ProgramEnd RunOnTerminal(TerminalBackend& terminal) {
  terminal.Start();
  const ProgramEnd end = RunProgram(terminal);
  terminal.ShowFrame();
  return end;
}

constexpr const char* kUsage =
    "Usage: soilohms [--help | --version]\n"
    "\n"
    "Soil resistivity from measurements on one or three rods, and the resistance to earth\n"
    "of plates, rods in parallel and buried radial wires, in a full-screen 80 x 25 terminal.\n"
    "Pick each action with one key; type numbers on the bottom line and end them with Enter.\n"
    "Q quits; Ctrl-C stops at once; Ctrl-Z suspends the program until the shell's fg.\n"
    "\n"
    "Exit status: 0 after Q; 106, 200, 205 or 207 after a run-time fault (an invalid number,\n"
    "a division by zero, a result out of range, an invalid square root or logarithm);\n"
    "255 after Ctrl-C or at the end of input; 2 for a bad argument; 1 when this text or\n"
    "the version cannot be written.\n";

constexpr const char* kVersion = "soilohms " SOILOHMS_VERSION "\n";

// Writes an answer on standard output: 0, or 1 with a message when it cannot be written.
int Answer(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::fclose(stdout) == 0) return 0;
  std::fprintf(stderr, "soilohms: cannot write the answer: %s\n", std::strerror(errno));
  return 1;
}

// Answers --help and --version before any terminal set-up. Returns -1 to run the program.
int HandleArguments(int argc, char** argv) {
  if (argc == 1) return -1;
  const bool help = std::strcmp(argv[1], "--help") == 0;
  const bool version = std::strcmp(argv[1], "--version") == 0;
  if (argc == 2 && (help || version)) return Answer(help ? kUsage : kVersion);
  const char* unexpected = help || version ? argv[2] : argv[1];
  std::fprintf(stderr, "soilohms: unexpected argument '%s'; try 'soilohms --help'\n", unexpected);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = HandleArguments(argc, argv); status >= 0) return status;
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
