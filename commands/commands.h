// The command-line face: `soilohms COMMAND [OPTIONS]` computes rows of cases without a
// terminal and writes them as a table, CSV or JSON Lines.
#pragma once

#include "commands/engine/command_streams.h"

// Runs the command argv[0] with its options argv[1..argc). Returns the exit status: 0, 2
// for a bad command line, the number of the first arithmetic fault, 1 when the output cannot
// be written, 141 when its reader has gone (a closed pipe).
int RunCommand(int argc, char** argv, const CommandStreams& streams = {});
