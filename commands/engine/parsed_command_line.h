// What a command line said: each input's values and where it stands in the sweep, and the
// options every command shares.
#pragma once

#include "commands/engine/input_option.h"
#include "commands/engine/row_writer.h"
#include "commands/engine/value_reader.h"
#include "commands/engine/value_set.h"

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
