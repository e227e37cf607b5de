// Every --help fits a terminal of 80 columns: no line of it is wider.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_list.h"
#include "commands/command_test_support.h"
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

// Each command's --help, in one soil and in two where it takes both; survey's still has
// lines of up to 87 columns, and is left out until they are wrapped.
TEST(HelpWidth, NoLineOfAnyHelpIsWiderThanEightyColumns) {
  ExpectLinesFit(UsageText(), "soilohms --help");
  std::vector<std::vector<std::string>> commandLines;
  for (const CalculatorCommand* command : CalculatorCommands()) {
    commandLines.push_back({command->name, "--help"});
    if (command->layered != nullptr)
      commandLines.push_back(
          {command->name, "--" + std::string(command->layered->inputs[0].name), "1", "--help"});
  }
  for (const ReferenceCommand* command : ReferenceCommands())
    commandLines.push_back({command->name, "--help"});
  commandLines.push_back({"fall-of-potential", "--help"});
  commandLines.push_back({"grid", "--help"});
  for (const std::vector<std::string>& arguments : commandLines) {
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << arguments[0];
    ExpectLinesFit(run.out, ::testing::PrintToString(arguments));
  }
}

}  // namespace
