// Every --help fits a terminal of 80 columns: no line of it is wider.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_test_support.h"
#include "commands/program_records.h"
#include "shell/arguments.h"

namespace {

constexpr int kColumns = 80;

// The width of a line in columns: its code points, each one column.
int Width(const std::string& line) {
  int width = 0;
  for (const char ch : line) width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return width;
}

void ExpectLinesFit(const std::string& text, const std::string& what) {
  EXPECT_FALSE(text.empty()) << what;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(Width(line), kColumns) << what << ": " << line;
}

// Each command's --help, in one soil and in two where it takes both.
TEST(HelpWidth, NoLineOfAnyHelpIsWiderThanEightyColumns) {
  ExpectLinesFit(UsageText(), "soilohms --help");
  std::vector<std::vector<std::string>> commandLines;
  for (const ProgramRecord& record : ProgramRecords()) {
    if (!record.HasCommand()) continue;
    commandLines.push_back({record.CommandName(), "--help"});
    const CalculatorCommand* command = record.calculator;
    if (command != nullptr && command->layered != nullptr)
      commandLines.push_back(
          {command->name, "--" + std::string(command->layered->inputs[0].name), "1", "--help"});
  }
  for (const std::vector<std::string>& arguments : commandLines) {
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << arguments[0];
    ExpectLinesFit(run.out, ::testing::PrintToString(arguments));
  }
}

}  // namespace
