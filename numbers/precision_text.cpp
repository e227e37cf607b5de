#include "numbers/precision_text.h"

#include <algorithm>
#include <cstdio>

namespace {

// The text print(buffer, size) writes, however long it is.
template <typename Print>
std::string Printed(Print print) {
  char text[64];
  const int length = print(text, sizeof text);
  if (length < 0) return {};
  const auto size = static_cast<std::size_t>(length);
  if (size < sizeof text) return {text, size};
  std::string wide(size, '\0');
  print(wide.data(), size + 1);
  return wide;
}

}  // namespace

std::string FixedText(double value, int decimals) {
  decimals = std::max(decimals, 0);
  return Printed([&](char* out, std::size_t size) {
    return std::snprintf(out, size, "%.*f", decimals, value);
  });
}

std::string GeneralText(double value, int significant) {
  significant = std::max(significant, 1);
  return Printed([&](char* out, std::size_t size) {
    return std::snprintf(out, size, "%.*g", significant, value);
  });
}
