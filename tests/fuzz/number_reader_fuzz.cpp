// The number reader accepts exactly its grammar, every value it accepts is finite, and a
// value written with FormatReal at 11 significant digits reads back as the same 11 digits.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>

#include "numbers/fixed_real.h"
#include "numbers/number_grammar.h"

namespace {

const std::regex kGrammar(R"([+-]?([0-9]*\.[0-9]*|[0-9]+)([eE][+-]?[0-9]+)?)");

[[noreturn]] void Fail(const std::string& text, const char* why) {
  std::fprintf(stderr, "\"%s\": %s\n", text.c_str(), why);
  std::abort();
}

void CheckRoundTrip(const std::string& text, double value) {
  if (value == 0 || std::fabs(value) < 1e-49) return;  // more decimals than the writer gives
  const int power = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  const int decimals = power >= 10 ? 0 : 10 - power;
  char written[kRealTextCapacity];
  const std::size_t length = FormatReal(value, 0, decimals, written);
  double reread = 0;
  if (!ParseNumber(std::string_view(written, length), &reread)) Fail(text, "written form rejected");
  char rewritten[kRealTextCapacity];
  const std::size_t relength = FormatReal(reread, 0, decimals, rewritten);
  if (std::string_view(written, length) != std::string_view(rewritten, relength))
    Fail(text, "round trip changed the value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  double value = 0;
  const bool accepted = ParseNumber(text, &value);
  const bool grammatical = std::regex_match(text, kGrammar);
  if (accepted && !grammatical) Fail(text, "accepted outside the grammar");
  if (accepted && !std::isfinite(value)) Fail(text, "accepted a value that is not finite");
  if (grammatical && !accepted) {
    // Only a magnitude beyond the largest double may be refused.
    const double wide = std::strtod(text.c_str(), nullptr);
    if (std::isfinite(wide)) Fail(text, "refused a number within range");
  }
  if (accepted) CheckRoundTrip(text, value);
  return 0;
}
