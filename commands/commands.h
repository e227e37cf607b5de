// The command-line face: `soilohms COMMAND [OPTIONS]` computes rows of cases without a
// terminal and writes them as a table, CSV or JSON Lines.
#pragma once

#include <cstdio>

// Where a command writes: its rows to a file descriptor, its messages to a stream.
struct CommandStreams {
  int out = 1;  // standard output
  std::FILE* err = stderr;
};

// Runs the command argv[0] with its options argv[1..argc). Returns the exit status: 0, 2
// for a bad command line, the number of the first arithmetic fault, 1 when the output cannot
// be written, 141 when its reader has gone (a closed pipe).
int RunCommand(int argc, char** argv, const CommandStreams& streams = {});
