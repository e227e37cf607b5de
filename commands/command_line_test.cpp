#include "commands/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const InputOption kInputs[] = {
    {"side", "S", Quantity::kMetres, {"side_m", ColumnType::kNumber, 2, 1}, "the side"},
};

// Reads `plate ARGUMENTS...` against kInputs: the message, or "" when it is taken.
std::string Parse(std::vector<std::string> arguments, ParsedCommandLine* parsed) {
  arguments.insert(arguments.begin(), "plate");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string problem;
  const bool taken = ParseCommandLine("plate", kInputs, static_cast<int>(argv.size() - 1),
                                      argv.data(), parsed, &problem);
  EXPECT_EQ(taken, problem.empty());
  return problem;
}

// Each axis once, in either order; anything else, an axis twice among it, is refused.
TEST(CommandLine, LogTakesEachAxisAtMostOnce) {
  const struct {
    const char* value;
    const char* axes;  // the logarithmic axes taken; nullptr: refused
  } cases[] = {
      {"x", "x"},         {"y", "y"},        {"x,y", "xy"},      {"y,x", "xy"},
      {"x,x", nullptr},   {"y,y", nullptr},  {"x,y,x", nullptr}, {"y,x,y", nullptr},
      {"x,y,y", nullptr}, {"", nullptr},     {",", nullptr},     {"x,", nullptr},
      {",y", nullptr},    {"z", nullptr},    {"X", nullptr},     {"xy", nullptr},
      {"x y", nullptr},   {"x,,y", nullptr},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed;
    const std::string problem = Parse({"--side", "1,2", "--plot", "-", "--log", c.value}, &parsed);
    if (c.axes != nullptr) {
      EXPECT_EQ(problem, "") << c.value;
      EXPECT_EQ(parsed.logX, std::string(c.axes).find('x') != std::string::npos) << c.value;
      EXPECT_EQ(parsed.logY, std::string(c.axes).find('y') != std::string::npos) << c.value;
    } else {
      EXPECT_EQ(problem, "--log '" + std::string(c.value) + "': not an axis; try x, y or x,y")
          << c.value;
    }
  }
}

}  // namespace
