#include "console/run_on_console.h"

#include "console/console.h"
#include "console/real_io.h"
#include "console/run_time_error.h"
#include "formulas/checked_math.h"

namespace {

ProgramEnd Run(void (*routine)()) {
  try {
    try {
      routine();
    } catch (const ArithmeticFault& fault) {
      RunTimeError(fault.fault, fault.site);
    }
  } catch (const ProgramEnd& ended) {
    return ended;
  }
  return ProgramEnd{-1};
}

}  // namespace

ProgramEnd RunOnConsole(ConsoleBackend& backend, void (*routine)()) {
  ResetConsole();
  ClearLineBuffer();
  AttachBackend(&backend);
  const ProgramEnd end = Run(routine);
  AttachBackend(nullptr);
  return end;
}
