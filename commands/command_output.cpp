/*
 * Writes a command's one-line messages for bad usage and failed output, and gives the exit status
 * that goes with each.
 */
#include "commands/command_output.h"

#include <cerrno>
#include <cstring>

int ReportBadUsage(std::string_view command, std::string_view problem, std::FILE* err) {
  std::fprintf(err, "soilohms %.*s: %.*s\n", static_cast<int>(command.size()), command.data(),
               static_cast<int>(problem.size()), problem.data());
  return kStatusBadUsage;
}

int FinishOutput(OutputBuffer& out, std::string_view command, std::FILE* err) {
  if (out.Flush()) return 0;
  // A reader that closes the pipe early ends the run without a message.
  if (out.error() == EPIPE) return kStatusReaderGone;
  std::fprintf(err, "soilohms %.*s: cannot write the output: %s\n",
               static_cast<int>(command.size()), command.data(), std::strerror(out.error()));
  return kStatusWriteFailed;
}
