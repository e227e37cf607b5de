// Where a command writes: its rows to a file descriptor, its messages to a stream.
#pragma once

#include <cstdio>

struct CommandStreams {
  int out = 1;  // standard output
  std::FILE* err = stderr;
};
