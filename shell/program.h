// Runs the program on a console backend until it ends, by any way out.
#pragma once

#include "console/console_backend.h"
#include "console/program_end.h"

ProgramEnd RunProgram(ConsoleBackend& backend);
