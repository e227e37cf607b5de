// Runs a calculator command: its command line read, its cases swept, its rows written.
#pragma once

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_description.h"
#include "commands/engine/command_help.h"
#include "commands/engine/command_streams.h"

// The --help of `command`, whose options are `options`: all but its columns, which depend
// on the layout of its rows.
CommandHelp CalculatorHelp(const CalculatorCommand& command, const CalculatorOptions& options);

int RunCalculatorCommand(const CalculatorCommand& command, int argc, char** argv,
                         const CommandStreams& streams);
