// Reads arbitrary bytes as a readings file. Every input is either read, into as many
// lengths as resistances, or refused with a message and the readings left as they were.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commands/engine/readings_csv.h"

namespace {

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const std::string_view word : {"spacing", "distance"}) {
    std::vector<double> metres{42}, ohms{42};  // what was there before stays on a refusal
    std::string problem;
    if (ParseReadingsCsv(text, word, &metres, &ohms, &problem)) {
      if (metres.size() != ohms.size() || metres.front() != 42 || ohms.front() != 42)
        Fail("the readings appended, as many lengths as resistances");
    } else {
      if (problem.empty()) Fail("a refusal without its message");
      if (metres != std::vector<double>{42} || ohms != std::vector<double>{42})
        Fail("a refusal changed the readings");
    }
  }
  return 0;
}
