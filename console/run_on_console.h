// Runs screen code on a console backend: a fresh console and line buffer, the backend
// attached for the run, and every way the run ends turned into a ProgramEnd.
#pragma once

#include "console/console_backend.h"
#include "console/program_end.h"

// An arithmetic fault stops as a run-time error at the cursor, as a mistyped number
// does. A routine that returns normally gives status -1.
ProgramEnd RunOnConsole(ConsoleBackend& backend, void (*routine)());
