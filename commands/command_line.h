// A command's options as GNU getopt_long reads them (--name value and --name=value, unique
// abbreviations), with our own one-line messages for every mistake.
#pragma once

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>

#include "commands/calculator_command.h"
#include "commands/row_writer.h"
#include "commands/value_reader.h"
#include "commands/value_set.h"

struct ParsedCommandLine {
  ValueSet values[kMostInputs];
  // The inputs in the order they were written, then those left to their defaults: the
  // order of the sweep's axes, the last turning fastest.
  int order[kMostInputs] = {};
  int orderCount = 0;
  bool given[kMostInputs] = {};         // written on the command line, not left to its defaults
  bool tied[kMostInputs] = {};          // turns with the input before it in the order (--pairs)
  const char* texts[kMostInputs] = {};  // the values of the options taken as written
  OutputFormat format = OutputFormat::kTable;
  UnitsChoice units = UnitsChoice::kDefault;
  const char* plot = nullptr;       // --plot: the SVG file to write, or "-" for standard output
  const char* x = nullptr;          // --x: the input along a chart's x axis, as written
  const char* y = nullptr;          // --y: the result columns to draw, as written
  const char* solve = nullptr;      // --solve: the input to find for --target, as written
  bool logX = false, logY = false;  // --log
  bool pairs = false;
  bool help = false;
};

inline constexpr const char* kPlotNeedsValue =
    "--plot needs a value: the SVG file to write, or - to draw the chart here";

// The options every calculator command takes after its inputs, --format to --help.
std::span<const option> CommonOptions();

// The option that `written` (its name as written, without dashes or "=value") selects among
// `inputs` and the options every calculator command takes, as getopt_long selects it: the
// one of that very name, else the only one whose name it begins; nullptr for none or many.
const char* SelectedOption(std::string_view written, std::span<const InputOption> inputs);

// The message for getopt_long's '?' at `argument` among `options`: an unknown or an
// ambiguous option, or a value given to an option that takes none.
std::string OptionProblem(const char* command, const option* options, const char* argument);

// The message for an option's text that ReadValues or ReadNames refused, after the
// option and its text: "--spacing '1:5:0': the step is zero; ...".
std::string ValueProblem(const InputOption& input, std::string_view text, ReadOutcome outcome);

// Reads argv[1..argc), argv[0] being the command's name. False with the message for standard
// error (to follow "soilohms NAME: ") in *problem. An optional input left out has no values
// and no place in the order. --pairs is an option only when `pair` is declared.
bool ParseCommandLine(const char* command, std::span<const InputOption> inputs, int argc,
                      char** argv, ParsedCommandLine* parsed, std::string* problem,
                      InputPair pair = {});
