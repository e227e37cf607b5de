#include "console/run_time_error.h"

#include <cstdint>
#include <cstdio>

#include "console/console.h"
#include "console/program_end.h"

namespace {

// The code location names where the fault was raised, as an offset into the program,
// so it stays the same from run to run.
std::uint32_t FaultLocation(const void* site) {
  const auto base = reinterpret_cast<std::uintptr_t>(&RunTimeError);
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(site) - base);
}

}  // namespace

void RunTimeError(int fault, const void* site) {
  const std::uint32_t location =
      FaultLocation(site != nullptr ? site : __builtin_return_address(0));
  char message[48];
  std::snprintf(message, sizeof message, "Runtime error %03d at %04X:%04X.", fault % 1000,
                static_cast<unsigned>(location >> 16), static_cast<unsigned>(location & 0xFFFF));
  WriteStopMessage(message);
  throw ProgramEnd{fault};
}
