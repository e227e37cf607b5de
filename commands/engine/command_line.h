// A command's options as GNU getopt_long reads them (--name value and --name=value, unique
// abbreviations), with our own one-line messages for every mistake.
#pragma once

#include <getopt.h>

#include <span>
#include <string>
#include <string_view>

#include "commands/engine/input_option.h"
#include "commands/engine/parsed_command_line.h"
#include "commands/engine/row_writer.h"
#include "commands/engine/value_reader.h"
#include "commands/engine/value_set.h"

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
