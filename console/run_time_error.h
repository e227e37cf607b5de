// The stop on a run-time fault: the message at the cursor, then the fault number as
// the exit status.
#pragma once

enum RunTimeFault {
  kInvalidNumber = 106,
  kDivisionByZero = 200,
  kOutOfRange = 205,
  kInvalidOperation = 207,
};

// Writes "Runtime error NNN at SSSS:OOOO." and a line end at the cursor, then ends the program.
[[noreturn]] void RunTimeError(int fault);
