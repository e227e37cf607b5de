// A command's input options as the command line reads them: one column each, or text the
// command reads itself, or a flag.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands/engine/quantity.h"
#include "commands/engine/row_writer.h"
#include "commands/engine/value_set.h"

constexpr int kMostInputs = 32;  // a command's inputs, with --method and --target

// An option as written on the command line: "--length". Built piece by piece, which GCC 12
// does not misjudge as an overlapping copy, as it does "--" + name.
inline std::string Dashed(std::string_view name) {
  std::string dashed = "--";
  dashed += name;
  return dashed;
}

struct InputOption {
  const char* name;     // the option without its dashes, as in --length
  const char* metavar;  // for the usage line: L; none for a flag
  Quantity quantity;
  Column column;
  const char* help;                    // what the value is, for --help
  const ValueSet* defaults = nullptr;  // the values taken when it is not given; none: required
  const char* defaultsHelp = nullptr;
  // A value that is one of these names (a list of them swept as any other), each carried
  // as its index: --method.
  std::span<const char* const> names = {};
  bool optional = false;  // may be left out though it has no defaults: --target
  // Taken as written, for the command to read itself, and never swept: an outline. Such
  // an option is always optional and has no column.
  bool text = false;
  // Takes no value: given or not, as --residuals. Optional, never swept, no column; given
  // twice it says the same.
  bool flag = false;
};

// `defaultsHelp`: what the command takes when it is not given, for --help.
constexpr InputOption TextOption(const char* name, const char* metavar, const char* help,
                                 const char* defaultsHelp = nullptr) {
  return {.name = name,
          .metavar = metavar,
          .quantity = Quantity::kName,
          .column = {name, ColumnType::kText},
          .help = help,
          .defaultsHelp = defaultsHelp,
          .optional = true,
          .text = true};
}

constexpr InputOption FlagOption(const char* name, const char* help) {
  return {.name = name,
          .metavar = nullptr,
          .quantity = Quantity::kName,
          .column = {name, ColumnType::kFlag},
          .help = help,
          .optional = true,
          .flag = true};
}

// Two inputs that --pairs takes value by value, the i-th of one with the i-th of the
// other, in place of every combination: a reading's spacing and its resistance.
struct InputPair {
  int first = -1, second = -1;  // indices into the inputs; -1: the command takes no --pairs

  bool Declared() const { return first >= 0 && second >= 0; }
};
