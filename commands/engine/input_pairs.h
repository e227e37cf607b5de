// --pairs: the two inputs a command pairs taken value by value, the i-th spacing with the
// i-th resistance, where a sweep would otherwise give every combination of them.
#pragma once

#include <span>
#include <string>

#include "commands/engine/input_option.h"
#include "commands/engine/parsed_command_line.h"

inline constexpr const char* kPairsName = "pairs";  // without its dashes

// With --pairs: the second input of the pair tied to the first in the sweep's order, the
// two where the first of them was written. False with the message when their lists are
// not equally long; a single value is refused too, not repeated to the other's length.
bool TieInputPair(std::span<const InputOption> inputs, InputPair pair, ParsedCommandLine* parsed,
                  std::string* problem);

// Without --pairs, when the two have as many values as each other, more than one: the note
// that they give every combination and --pairs would pair them; otherwise "".
std::string PairsNote(std::span<const InputOption> inputs, InputPair pair,
                      const ParsedCommandLine& parsed);

// For --help: the option's help, and a paragraph on what pairing does to the sweep.
std::string PairsOptionHelp(std::span<const InputOption> inputs, InputPair pair);
std::string PairsParagraph(std::span<const InputOption> inputs, InputPair pair);
