// Runs a calculator command: its command line read, its cases swept, its rows written.
#pragma once

#include "commands/engine/command_description.h"
#include "commands/engine/command_streams.h"

int RunCalculatorCommand(const CalculatorCommand& command, int argc, char** argv,
                         const CommandStreams& streams);
