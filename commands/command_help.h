// A command's --help: usage, options with their units, columns and an example.
#pragma once

#include <span>

#include "commands/calculator_command.h"
#include "commands/output_buffer.h"
#include "commands/row_writer.h"

struct CommandHelp {
  const char* name;
  const char* summary;
  std::span<const InputOption> inputs;
  std::span<const Column> columns;
  const char* example;                   // the example's options; "" for none
  std::span<const Method> methods = {};  // listed when there are two or more
  const TargetSearch* target = nullptr;
  std::span<const Column> targetColumns = {};  // the columns with --target
};

void WriteCommandHelp(const CommandHelp& help, OutputBuffer& out);
