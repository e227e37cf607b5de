// A command that takes its soil as one resistivity or as two layers: which form a command
// line gives, read off its options as getopt_long selects them among each form's options
// (the name itself, or the only one an abbreviation begins): an option that the other form
// lacks marks its form.
#pragma once

#include <span>
#include <string>

#include "commands/engine/command_description.h"

enum class SoilForm { kUniform, kLayered, kBoth };

// The layered form's options in place of the one resistivity: those its inputs have
// before the first one they share with the command. None for a command of one soil.
std::span<const InputOption> SoilLayersOf(const CalculatorCommand& command);

// The form of argv[1..argc) for a command with a layered variant: kBoth when it names
// options of each, with the message for standard error in *problem.
SoilForm SoilFormOf(const CalculatorCommand& command, int argc, char** argv, std::string* problem);
