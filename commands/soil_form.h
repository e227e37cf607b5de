// A command that takes its soil as one resistivity or as two layers: which form a command
// line gives, read off its option names as getopt_long would read them (a name or an
// abbreviation of one that no option of the other form shares).
#pragma once

#include <string>

#include "commands/calculator_command.h"

enum class SoilForm { kUniform, kLayered, kBoth };

// The form of argv[1..argc) for a command with a layered variant: kBoth when it names
// options of each, with the message for standard error in *problem.
SoilForm SoilFormOf(const CalculatorCommand& command, int argc, char** argv, std::string* problem);
