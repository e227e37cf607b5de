/*
 * Gives each end of a command its exit status: a bad command line becomes one escaped line, and
 * the final flush is judged by its error number.
 */
#include "commands/engine/command_output.h"

#include <cerrno>
#include <cstring>

std::string WithoutControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string safe;
  for (const char ch : text) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8, pass unchanged even where char is signed.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte != 0x7f) {
      safe += ch;
    } else if (ch == '\n') {
      safe += "\\n";
    } else if (ch == '\t') {
      safe += "\\t";
    } else if (ch == '\r') {
      safe += "\\r";
    } else {
      safe += "\\x";
      // The high half, then the low: byte 0x1b ends as \x1b.
      safe += kHex[byte >> 4];
      safe += kHex[byte & 0xf];
    }
  }
  return safe;
}

int ReportBadUsage(std::string_view command, std::string_view problem, std::FILE* err) {
  const std::string name = WithoutControls(command), safe = WithoutControls(problem);
  std::fprintf(err, "soilohms %s: %s\n", name.c_str(), safe.c_str());
  return kStatusBadUsage;
}

int FinishOutput(OutputBuffer& out, std::string_view command, std::FILE* err) {
  if (out.Flush()) return 0;
  if (out.error() == EPIPE) return kStatusReaderGone;
  // The precision bounds the name, since a string_view need not end in a null.
  std::fprintf(err, "soilohms %.*s: cannot write the output: %s\n",
               static_cast<int>(command.size()), command.data(), std::strerror(out.error()));
  return kStatusWriteFailed;
}
