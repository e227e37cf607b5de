#include "commands/engine/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

const InputOption kInputs[] = {
    {"side", "S", Quantity::kMetres, {"side_m", ColumnType::kNumber, 2, 1}, "the side"},
};

// A command that reads readings: two texts it reads itself and a flag, and no sweep.
const InputOption kReadingsInputs[] = {
    TextOption("spacing", "A", "the spacings"),
    TextOption("readings", "FILE", "the readings"),
    FlagOption("residuals", "a row per reading"),
};
constexpr CommandLineForm kNoSweep{.sweep = false};

// Reads `COMMAND ARGUMENTS...` against `inputs`: the message, or "" when it is taken. The
// parsed options point into the arguments, so they are kept until the next parse.
std::string ParseAs(const char* command, std::span<const InputOption> inputs, CommandLineForm form,
                    const std::vector<std::string>& given, ParsedCommandLine* parsed) {
  static std::vector<std::string> arguments;
  arguments = given;
  arguments.insert(arguments.begin(), command);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::string problem;
  const bool taken = ParseCommandLine(command, inputs, static_cast<int>(argv.size() - 1),
                                      argv.data(), parsed, &problem, form);
  EXPECT_EQ(taken, problem.empty());
  return problem;
}

// Reads `plate ARGUMENTS...` against kInputs.
std::string Parse(const std::vector<std::string>& arguments, ParsedCommandLine* parsed) {
  return ParseAs("plate", kInputs, {}, arguments, parsed);
}

// Reads `fit ARGUMENTS...` against kReadingsInputs.
std::string ParseFit(const std::vector<std::string>& arguments, ParsedCommandLine* parsed) {
  return ParseAs("fit", kReadingsInputs, kNoSweep, arguments, parsed);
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

// A command that sweeps nothing takes --format, --plot and --help after its inputs; the
// options of a sweep are as unknown to it as any other name, abbreviated or not.
TEST(CommandLine, ACommandThatSweepsNothingTakesNoneOfASweepsOptions) {
  const auto names = [](CommandLineForm form) {
    std::set<std::string> found;
    for (const option& common : CommonOptions(form)) found.insert(common.name);
    return found;
  };
  EXPECT_EQ(names(kNoSweep), (std::set<std::string>{"format", "plot", "help"}));
  EXPECT_EQ(names({}),
            (std::set<std::string>{"format", "plot", "help", "units", "x", "y", "log", "solve"}));
  const std::string tryHelp = "; try 'soilohms fit --help'";
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--units", "si"}, "unknown option '--units'" + tryHelp},
      {{"--units=si"}, "unknown option '--units'" + tryHelp},
      {{"--u", "si"}, "unknown option '--u'" + tryHelp},
      {{"--x", "spacing"}, "unknown option '--x'" + tryHelp},
      {{"--y", "k"}, "unknown option '--y'" + tryHelp},
      {{"--log", "x"}, "unknown option '--log'" + tryHelp},
      {{"--solve", "spacing"}, "unknown option '--solve'" + tryHelp},
      {{"--so", "spacing"}, "unknown option '--so'" + tryHelp},
      {{"--pairs"}, "unknown option '--pairs'" + tryHelp},
      {{"-u"}, "unknown option '-u'" + tryHelp},
      // Among its own options alone: --re is --readings or --residuals, --s only --spacing.
      {{"--re", "x"}, "ambiguous option '--re': --readings or --residuals"},
      {{"--s", "1"}, ""},
      {{"--p", "-"}, ""},
      {{"--f", "csv"}, ""},
      {{"--format", "xml"}, "--format 'xml': not a format; try table, csv or json"},
      {{"--format"}, "--format needs a value; try table, csv or json"},
      {{"--format", "csv", "--format", "csv"}, "--format given twice"},
      {{"--plot="}, "--plot needs a value: the SVG file to write, or - to draw the chart here"},
      {{"--plot", "a.svg", "--plot", "b.svg"}, "--plot given twice"},
      {{"--spacing", "1", "extra"}, "unexpected argument 'extra'" + tryHelp},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed;
    EXPECT_EQ(ParseFit(c.arguments, &parsed), c.problem) << c.arguments[0];
  }
  // With a sweep --s is two options.
  ParsedCommandLine parsed;
  EXPECT_EQ(ParseAs("fit", kReadingsInputs, {}, {"--s", "1"}, &parsed),
            "ambiguous option '--s': --spacing or --solve");
}

// A text is kept as written for the command to read, whatever it holds; a flag is given or
// not. Neither has values or a place in a sweep's order.
TEST(CommandLine, TextsAreKeptAsWrittenAndFlagsAreGivenOrNot) {
  const struct {
    std::vector<std::string> arguments;
    const char* spacing;  // the text kept; nullptr: none
    bool residuals;
  } cases[] = {
      {{"--spacing", "1:5:0"}, "1:5:0", false},
      {{"--spacing=abc", "--residuals"}, "abc", true},
      {{"--spacing", ""}, "", false},
      {{"--residuals", "--residuals"}, nullptr, true},
      {{"--resid"}, nullptr, true},
      {{}, nullptr, false},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed;
    const std::string label = ::testing::PrintToString(c.arguments);
    ASSERT_EQ(ParseFit(c.arguments, &parsed), "") << label;
    if (c.spacing == nullptr)
      EXPECT_EQ(parsed.texts[0], nullptr) << label;
    else
      EXPECT_STREQ(parsed.texts[0], c.spacing) << label;
    EXPECT_EQ(parsed.given[0], c.spacing != nullptr) << label;
    EXPECT_EQ(parsed.given[2], c.residuals) << label;
    EXPECT_EQ(parsed.texts[2], nullptr) << label;
    EXPECT_EQ(parsed.orderCount, 0) << label;
    EXPECT_EQ(parsed.values[0].Size(), 0u) << label;
  }
}

// One rule for an option given twice: once is enough for a flag; a text or an option after
// the inputs is refused plainly; a list of values, which could have been one list, with it.
TEST(CommandLine, AnOptionGivenTwiceIsRefusedButAFlag) {
  const struct {
    std::span<const InputOption> inputs;
    CommandLineForm form;
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {kReadingsInputs, kNoSweep, {"--spacing", "1", "--spacing", "1"}, "--spacing given twice"},
      {kReadingsInputs, kNoSweep, {"--readings", "a", "--rea", "b"}, "--readings given twice"},
      {kReadingsInputs, kNoSweep, {"--residuals", "--residuals"}, ""},
      {kReadingsInputs, kNoSweep, {"--plot", "-", "--plot", "-"}, "--plot given twice"},
      {kInputs,
       {},
       {"--side", "1", "--side", "2"},
       "--side given twice; give one list instead, as in --side 5,10"},
      {kInputs, {}, {"--side", "1", "--units", "si", "--units", "si"}, "--units given twice"},
      {kInputs, {}, {"--side", "1", "--solve", "side", "--solve", "side"}, "--solve given twice"},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed;
    EXPECT_EQ(ParseAs("fit", c.inputs, c.form, c.arguments, &parsed), c.problem)
        << ::testing::PrintToString(c.arguments);
  }
}

// A missing value: the examples of the option's quantity, or for a text, which the command
// reads itself, the bare want of one; a flag takes none.
TEST(CommandLine, AMissingValueIsNamed) {
  const struct {
    std::span<const InputOption> inputs;
    CommandLineForm form;
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {kReadingsInputs, kNoSweep, {"--spacing"}, "--spacing needs a value"},
      {kReadingsInputs, kNoSweep, {"--rea"}, "--readings needs a value"},
      {kReadingsInputs, kNoSweep, {"--residuals=yes"}, "--residuals takes no value"},
      {kReadingsInputs, kNoSweep, {"--help=yes"}, "--help takes no value"},
      {kInputs, {}, {"--side"}, "--side needs a value; try 10, 10m or 33ft"},
      {kInputs, {}, {"--side", "1", "--units"}, "--units needs a value; try si or input"},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed;
    EXPECT_EQ(ParseAs("fit", c.inputs, c.form, c.arguments, &parsed), c.problem)
        << ::testing::PrintToString(c.arguments);
  }
}

// --help answers whatever comes after it, and nothing wrong before it.
TEST(CommandLine, HelpStopsTheReading) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--help", "--units", "si", "extra"}, ""},
      {{"-h", "--spacing"}, ""},
      {{"--spacing", "1", "--he"}, ""},
      {{"--spacing", "1", "--spacing", "2", "--help"}, "--spacing given twice"},
      {{"--units", "si", "--help"}, "unknown option '--units'; try 'soilohms fit --help'"},
  };
  for (const auto& c : cases) {
    ParsedCommandLine parsed;
    EXPECT_EQ(ParseFit(c.arguments, &parsed), c.problem) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.help, c.problem.empty()) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
