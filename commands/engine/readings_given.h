// Readings given one way: two lists on the command line (--spacing and --resistance), or a
// file of them with --readings, not both and not half of the lists.
#pragma once

#include <span>
#include <string>

#include "commands/engine/input_option.h"
#include "commands/engine/parsed_command_line.h"

struct ReadingsOptions {
  int lengths, resistances, file;  // the slots of the two lists and of --readings
  const char* example;             // the two lists as a command line gives them
};

// False with the message when the readings are given both ways, or neither.
bool CheckReadingsGiven(std::span<const InputOption> options, ReadingsOptions readings,
                        const ParsedCommandLine& parsed, std::string* problem);
