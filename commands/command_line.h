// A command's options as GNU getopt_long reads them (--name value and --name=value, unique
// abbreviations), with our own one-line messages for every mistake.
#pragma once

#include <span>
#include <string>

#include "commands/calculator_command.h"
#include "commands/row_writer.h"
#include "commands/value_set.h"

struct ParsedCommandLine {
  ValueSet values[kMostInputs];
  // The inputs in the order they were written, then those left to their defaults: the
  // order of the sweep's axes, the last turning fastest.
  int order[kMostInputs] = {};
  int orderCount = 0;
  bool given[kMostInputs] = {};  // written on the command line, not left to its defaults
  OutputFormat format = OutputFormat::kTable;
  UnitsChoice units = UnitsChoice::kDefault;
  const char* plot = nullptr;       // --plot: the SVG file to write, or "-" for standard output
  const char* y = nullptr;          // --y: the result columns to draw, as written
  bool logX = false, logY = false;  // --log
  bool help = false;
};

// Reads argv[1..argc), argv[0] being the command's name. False with the message for standard
// error (to follow "soilohms NAME: ") in *problem. An optional input left out has no values
// and no place in the order.
bool ParseCommandLine(const char* command, std::span<const InputOption> inputs, int argc,
                      char** argv, ParsedCommandLine* parsed, std::string* problem);
