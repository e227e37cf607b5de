// What a command's command line takes, read from its tables, for the completion and the
// manual: each option and the kind of value it takes, and the columns a chart may draw.
#pragma once

#include <string>
#include <vector>

#include "commands/engine/quantity.h"
#include "commands/program_records.h"

enum class OptionValue {
  kNumber,  // a number, a list or a range
  kWord,    // one of the option's words, or a list of them
  kFile,    // a file name, or - for standard input or output
  kText,    // text the command reads itself
  kNone,    // a flag
};

struct OptionFact {
  std::string name;  // without its dashes
  OptionValue value;
  std::vector<std::string> words = {};  // the words a kWord option takes, where its table has them
  bool input = false;                   // an input of numbers, which --x and --solve may name
  Quantity quantity = Quantity::kName;  // what a number is, and so its units
};

struct CommandFacts {
  std::string name;
  // Its own options, then those of a sweep it takes; not --format and --help, which every
  // command takes.
  std::vector<OptionFact> options = {};
  std::vector<std::string> results = {};  // the result columns --y may draw; none without a sweep
};

// The facts of the command of `record`, which has one.
CommandFacts FactsOf(const ProgramRecord& record);
