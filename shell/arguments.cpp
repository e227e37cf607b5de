#include "shell/arguments.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands/commands.h"
#include "commands/engine/command_output.h"
#include "commands/program_records.h"

namespace {

constexpr const char* kUsageHead =
    "Usage: soilohms [-h | --help | --version]\n"
    "       soilohms COMMAND [OPTIONS]     (soilohms help COMMAND for its options)\n"
    "\n"
    "Soil resistivity, and the resistance to earth of plates, rods and radials, in a\n"
    "full-screen 80 x 25 terminal. Q quits; Ctrl-C stops; Ctrl-Z suspends. Commands\n"
    "work the same figures out without a terminal, one row per case, as a table,\n"
    "CSV, JSON Lines or a chart (--plot); a value may be a list or a range:\n";

constexpr const char* kUsageTail =
    "\n"
    "Exit status: 0 after Q; 106, 200, 205 or 207 after a run-time fault (an invalid\n"
    "number, division by zero, out of range, invalid root or logarithm); 255 after\n"
    "Ctrl-C or at the end of input; 2 for a bad argument. A command: 0, 2 for bad\n"
    "usage, the first fault (208: no convergence), 1 if output, plot or target fails.\n";

constexpr std::size_t kCommandNameWidth = 10;

// A command's line in the usage list: its name, what it gives and where the screens have
// the same: "  one-rod     soil resistivity ... (menu D)".
std::string UsageLine(const ProgramRecord& record) {
  std::string line = "  ";
  line += record.CommandName();
  if (line.size() < 2 + kCommandNameWidth) line.resize(2 + kCommandNameWidth, ' ');
  line += "  ";
  line += record.purpose;
  if (record.menuLetter != 0) {
    line += record.reference != nullptr ? " (table " : " (menu ";
    line += record.menuLetter;
    line += ')';
  }
  return line + "\n";
}

const std::string& Usage() {
  static const std::string usage = [] {
    std::string text = kUsageHead;
    for (const ProgramRecord& record : ProgramRecords())
      if (record.HasCommand()) text += UsageLine(record);
    return text + kUsageTail;
  }();
  return usage;
}

// The name and copyright of LICENSE, and what the licence allows in a line.
constexpr const char* kVersion =
    "soilohms " SOILOHMS_VERSION
    "\nCopyright (c) 2026 the SOILOHMS authors"
    "\nMIT License: free to use, copy, change and pass on, without warranty.\n";

// Writes an answer on standard output: 0, or 1 with a message when it cannot be written.
int Answer(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::fclose(stdout) == 0) return 0;
  std::fprintf(stderr, "soilohms: cannot write the answer: %s\n", std::strerror(errno));
  return 1;
}

int Unexpected(const char* argument) {
  std::fprintf(stderr, "soilohms: unexpected argument '%s'; try 'soilohms --help'\n",
               WithoutControls(argument).c_str());
  return 2;
}

// soilohms help [COMMAND]: the usage, or the command's own --help.
int RunHelp(int argc, char** argv) {
  if (argc == 1) return Answer(Usage().c_str());
  if (argc > 2) return Unexpected(argv[2]);
  char help[] = "--help";
  char* arguments[] = {argv[1], help, nullptr};
  return RunCommand(2, arguments);
}

}  // namespace

const char* UsageText() {
  return Usage().c_str();
}

int RunArguments(int argc, char** argv) {
  if (argc == 1) return kRunScreens;
  const bool endOfOptions = std::strcmp(argv[1], "--") == 0;
  if (endOfOptions && argc == 2) return kRunScreens;
  if (endOfOptions || argv[1][0] != '-') {
    const int first = endOfOptions ? 2 : 1;
    if (std::strcmp(argv[first], "help") == 0) return RunHelp(argc - first, argv + first);
    return RunCommand(argc - first, argv + first);
  }
  const bool help = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0;
  const bool version = std::strcmp(argv[1], "--version") == 0;
  if (argc == 2 && (help || version)) return Answer(help ? Usage().c_str() : kVersion);
  return Unexpected(help || version ? argv[2] : argv[1]);
}
