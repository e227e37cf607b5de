// A command's options as GNU getopt_long reads them (--name value and --name=value, unique
// abbreviations), with our own one-line messages for every mistake.
#pragma once

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>

#include "commands/input_option.h"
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

// What a command takes besides its inputs and the --format, --plot and --help of every one.
struct CommandLineForm {
  InputPair pair = {};  // the inputs --pairs takes together; none: no --pairs
  // --units, --x, --y, --log and --solve, the options of a sweep. A command that reads
  // readings sweeps nothing, and they are as unknown to it as any other name.
  bool sweep = true;
};

// The options a command of `form` takes after its inputs, --format to --solve.
std::span<const option> CommonOptions(CommandLineForm form = {});

// The option that `written` (its name as written, without dashes or "=value") selects among
// `inputs` and the options every calculator command takes, as getopt_long selects it: the
// one of that very name, else the only one whose name it begins; nullptr for none or many.
const char* SelectedOption(std::string_view written, std::span<const InputOption> inputs);

// The message for an option's text that ReadValues or ReadNames refused, after the
// option and its text: "--spacing '1:5:0': the step is zero; ...".
std::string ValueProblem(const InputOption& input, std::string_view text, ReadOutcome outcome);

// Reads argv[1..argc), argv[0] being the command's name. False with the message for standard
// error (to follow "soilohms NAME: ") in *problem. An optional input left out has no values
// and no place in the order; a text or a flag has none in any case.
bool ParseCommandLine(const char* command, std::span<const InputOption> inputs, int argc,
                      char** argv, ParsedCommandLine* parsed, std::string* problem,
                      CommandLineForm form = {});
