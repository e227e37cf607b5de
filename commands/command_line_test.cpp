#include "commands/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const InputOption kInputs[] = {
    {"side", "S", Quantity::kMetres, {"side_m", ColumnType::kNumber, 2, 1}, "the side"},
};

// Reads `plate ARGUMENTS...` against kInputs: the message, or "" when it is taken. The
// parsed options point into the arguments, so they are kept until the next parse.
std::string Parse(const std::vector<std::string>& given, ParsedCommandLine* parsed) {
  static std::vector<std::string> arguments;
  arguments = given;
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

// The options that choose what a chart draws want --plot, and each is given once.
TEST(CommandLine, TheChartsOptionsComeOnceAndWithPlot) {
  const struct {
    std::vector<std::string> arguments;
    const char* problem;
  } cases[] = {
      {{"--x", "side", "--plot", "-"}, ""},
      {{"--x=side", "--plot", "-"}, ""},
      {{"--x", "side"}, "--x chooses what a chart draws; give --plot too"},
      {{"--x", "side", "--x", "side", "--plot", "-"}, "--x given twice"},
      {{"--x", "", "--plot", "-"},
       "--x needs a value: the input along the x axis, as in --x length"},
      {{"--plot", "-", "--x"}, "--x needs a value: the input along the x axis, as in --x length"},
      {{"--y", "deep_ohm", "--x", "side"}, "--y chooses what a chart draws; give --plot too"},
      {{"--log", "x", "--x", "side"}, "--log chooses what a chart draws; give --plot too"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"--side", "1,2"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ParsedCommandLine parsed;
    const std::string problem = Parse(arguments, &parsed);
    EXPECT_EQ(problem, c.problem) << ::testing::PrintToString(c.arguments);
    EXPECT_STREQ(problem.empty() ? parsed.x : "side", "side");
  }
}

}  // namespace
