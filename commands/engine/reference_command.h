// Runs a command that writes a fixed table of reference figures; it takes only --format.
#pragma once

#include "commands/engine/command_description.h"
#include "commands/engine/command_streams.h"

int RunReferenceCommand(const ReferenceCommand& command, int argc, char** argv,
                        const CommandStreams& streams);
