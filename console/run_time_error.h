// The stop on a run-time fault: the message at the cursor, then the fault number as
// the exit status.
#pragma once

constexpr int kInvalidNumber = 106;

// Writes "Runtime error NNN at SSSS:OOOO." at the cursor, followed by a line end only
// where the region is taller than one row (see WriteStopMessage), and throws
// ProgramEnd{fault}: the program ends with status `fault`. The location names the caller,
// or `site` when given.
[[noreturn]] void RunTimeError(int fault, const void* site = nullptr);
