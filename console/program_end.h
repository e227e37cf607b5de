// Every way the program ends unwinds to main as a ProgramEnd, which sends the last
// frame, restores the terminal and returns the status.
#pragma once

#include <string_view>

constexpr int kStatusQuit = 0;
constexpr int kStatusBreak = 255;       // Ctrl-C, or the end of input
constexpr int kStatusOutputFailed = 1;  // the screen could not be written

// Room for "Runtime error NNN at SSSS:OOOO." and its terminating NUL.
constexpr int kStopMessageCapacity = 40;

struct ProgramEnd {
  int status = kStatusQuit;
  int signal = 0;  // non-zero: end the process by this signal once the terminal is restored
  // The message the program stopped with, a run-time error's or Ctrl-C's "^C", as written
  // on the screen: the terminal back end sees to it that the user still has it, its line
  // ended, once the terminal is given back. Empty for any other end.
  char message[kStopMessageCapacity] = {};

  std::string_view Message() const { return message; }
};
