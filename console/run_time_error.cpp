#include "console/run_time_error.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "console/console.h"
#include "console/program_end.h"

namespace {

// Sixteen bits of the FNV-1a hash of the file's name without its folders, so that a build
// in any folder, for any machine, names the same file alike.
unsigned FileNumber(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::uint32_t hash = 2166136261u;
  for (const char ch : path) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return static_cast<unsigned>((hash >> 16) ^ (hash & 0xFFFF));
}

}  // namespace

void RunTimeError(int fault, CodeSite site) {
  ProgramEnd end{fault};
  std::snprintf(end.message, sizeof end.message, "Runtime error %03d at %04X:%04X.", fault % 1000,
                FileNumber(site.file), static_cast<unsigned>(site.line) & 0xFFFF);
  WriteStopMessage(end.Message());
  throw end;
}
