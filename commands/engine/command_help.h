// A command's --help: usage, options with their units, columns and an example.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "commands/engine/command_description.h"
#include "commands/engine/output_buffer.h"
#include "commands/engine/row_writer.h"

// The usage's group for --format, which every command takes.
inline constexpr const char* kFormatUsage = "[--format table|csv|json]";

// The most that the further lines of a usage are indented.
inline constexpr std::size_t kUsageIndent = 24;

struct CommandHelp {
  const char* name;
  const char* summary;
  std::span<const InputOption> inputs;
  std::span<const Column> columns;
  const char* example;                   // the example's options; "" for none
  std::span<const Method> methods = {};  // listed when there are two or more
  const TargetSearch* target = nullptr;
  std::span<const Column> targetColumns = {};  // the columns with --target
  // In soil of two layers: the options in place of the first input, and the method then.
  std::span<const InputOption> soilLayers = {};
  const Method* layeredMethod = nullptr;
  const char* notes = nullptr;  // paragraphs of the command's own, after the methods
  InputPair pairs = {};         // the inputs --pairs takes together, indices into inputs
  bool solve = false;           // takes --solve INPUT with --target
};

void WriteCommandHelp(const CommandHelp& help, OutputBuffer& out);

// The groups of the usage line of --help, each an option and its value or a bracketed
// choice: "--length L", "[--method M]", "{--resistivity P |".
std::vector<std::string> UsageGroups(const CommandHelp& help);

// "Usage: soilohms NAME" and the groups, wrapped within 79 columns, each further line
// going on under the first group or after `indent` blanks, whichever is less.
std::string UsageText(const char* name, std::span<const std::string> groups,
                      std::size_t indent = kUsageIndent);
std::string UsageText(const char* name, std::span<const char* const> groups,
                      std::size_t indent = kUsageIndent);

// "  --option VALUE    help", the help wrapped under itself within 79 columns.
void AppendOptionLine(std::string& text, const std::string& option, const std::string& help);

// The option lines of a command that sweeps nothing: its inputs from their table, then
// --format, --plot in the command's own words for its chart, and --help.
void AppendOptionLines(std::string& text, std::span<const InputOption> inputs,
                       const char* plotHelp);
