// The stop on a run-time fault: the message at the cursor, then the fault number as
// the exit status.
#pragma once

#include "formulas/checked_math.h"

constexpr int kInvalidNumber = 106;

// Writes "Runtime error NNN at SSSS:OOOO." at the cursor, followed by a line end only
// where the region is taller than one row (see WriteStopMessage), and throws
// ProgramEnd{fault} carrying the message: the program ends with status `fault`. The
// location names the place in the source that raised the fault: SSSS stands for its file
// (a hash of the file's name), OOOO is its line. Without a site given, the caller is that
// place.
[[noreturn]] void RunTimeError(int fault, CodeSite site);
[[noreturn]] inline void RunTimeError(int fault, const char* file = __builtin_FILE(),
                                      int line = __builtin_LINE()) {
  RunTimeError(fault, CodeSite{file, line});
}
