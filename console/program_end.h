// Every way the program ends unwinds to main as a ProgramEnd, which sends the last
// frame, restores the terminal and returns the status.
#pragma once

constexpr int kStatusQuit = 0;
constexpr int kStatusBreak = 255;       // Ctrl-C, or the end of input
constexpr int kStatusOutputFailed = 1;  // the screen could not be written

struct ProgramEnd {
  int status = kStatusQuit;
  int signal = 0;  // non-zero: end the process by this signal once the terminal is restored
};
