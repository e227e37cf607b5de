// The usage, the completion and the manual are hand-written text with the command tables'
// facts written in; this reads the tables another way and fails when any of them misses or
// invents a command or an option.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_line.h"
#include "commands/engine/input_pairs.h"
#include "commands/grid_options.h"
#include "commands/program_records.h"
#include "shell/arguments.h"

namespace {

// The options every command takes, and those every command with a sweep takes besides
// its inputs.
const std::set<std::string> kCommonOptions = {"format", "help"};
const std::set<std::string> kSweepOptions = [] {
  std::set<std::string> names;
  for (const option& common : CommonOptions())
    if (!kCommonOptions.contains(common.name)) names.insert(common.name);
  return names;
}();

// A file the build wrote: the completion, the manual.
std::string ReadBuilt(const char* path) {
  std::ifstream in(std::string(SOILOHMS_BINARY_DIR) + "/" + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A calculator's own options: its inputs (--method and --target among them), --pairs when
// it pairs two of them, and those of its form in soil of two layers; a sweep's besides.
std::set<std::string> OwnOptions(const CalculatorCommand& command) {
  std::set<std::string> names;
  const CalculatorOptions options(command);
  for (const InputOption& input : options.all()) names.insert(input.name);
  if (command.pairs.Declared()) names.insert(kPairsName);
  if (command.layered != nullptr)
    for (const InputOption& input : command.layered->inputs) names.insert(input.name);
  return names;
}

struct CommandOptions {
  std::string name;
  std::set<std::string> own;  // those the completion lists on the command's own line
};

std::vector<CommandOptions> AllCommands() {
  std::vector<CommandOptions> commands;
  for (const ProgramRecord& record : ProgramRecords()) {
    if (record.calculator != nullptr) {
      CommandOptions command{record.calculator->name, OwnOptions(*record.calculator)};
      command.own.insert(kSweepOptions.begin(), kSweepOptions.end());
      commands.push_back(command);
    }
    if (record.reference != nullptr) commands.push_back({record.reference->name, {}});
    if (record.own == nullptr) continue;
    // Its inputs, and those after them but --format and --help; a grid finds its design by
    // --target safe, not by --solve.
    const OwnCommand& own = *record.own;
    CommandOptions command{own.name, {}};
    for (const InputOption& input : own.options()) command.own.insert(input.name);
    for (const option& common : CommonOptions({.sweep = own.results != nullptr}))
      if (!kCommonOptions.contains(common.name)) command.own.insert(common.name);
    if (!own.solve) command.own.erase("solve");
    commands.push_back(command);
  }
  return commands;
}

// One of the completion's tables, VARIABLE="\ and then a line for each key, its words
// after it, up to the closing quote.
std::map<std::string, std::vector<std::string>> CompletionTable(const std::string& completion,
                                                                const std::string& variable) {
  std::map<std::string, std::vector<std::string>> table;
  const std::string opening = "\n" + variable + "=\"\\\n";
  const std::size_t start = completion.find(opening);
  if (start == std::string::npos) {
    ADD_FAILURE() << "the completion has no table " << variable;
    return table;
  }
  const std::size_t first = start + opening.size();
  std::istringstream lines(completion.substr(first, completion.find('"', first) - first));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    std::vector<std::string>& entry = table[key];
    for (std::string word; words >> word;) entry.push_back(word);
  }
  return table;
}

// The words of one of the completion's lists, VARIABLE="a b c".
std::set<std::string> CompletionList(const std::string& completion, const std::string& variable) {
  const std::string opening = "\n" + variable + "=\"";
  const std::size_t start = completion.find(opening);
  if (start == std::string::npos) {
    ADD_FAILURE() << "the completion has no list " << variable;
    return {};
  }
  const std::size_t first = start + opening.size();
  std::istringstream words(completion.substr(first, completion.find('"', first) - first));
  std::set<std::string> list;
  for (std::string word; words >> word;) list.insert(word);
  return list;
}

// The completion's line for a command: its name, then its own options.
std::set<std::string> CompletionOptions(const std::string& completion, const std::string& name) {
  const auto table = CompletionTable(completion, "_soilohms_commands");
  const auto line = table.find(name);
  if (line == table.end()) {
    ADD_FAILURE() << "the completion has no line for " << name;
    return {};
  }
  std::set<std::string> options;
  for (const std::string& option : line->second) options.insert(option.substr(2));
  return options;
}

// A name as the manual writes it, each hyphen escaped: three\-rod.
std::string ManualName(const std::string& name) {
  std::string escaped;
  for (const char ch : name) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
  return escaped;
}

std::string ManualOption(const std::string& name) {
  return "\\-\\-" + ManualName(name);
}

// The manual's section of a command, from its .SS line to the next.
std::string ManualSection(const std::string& manual, const std::string& name) {
  const std::string heading = ".SS " + ManualName(name);
  const std::size_t start = manual.find(heading + "\n");
  if (start == std::string::npos) return "";
  return manual.substr(start, manual.find("\n.SS ", start + 1) - start);
}

TEST(HelpSources, TheCompletionListsEachCommandsOwnOptions) {
  const std::string completion = ReadBuilt("soilohms.bash-completion");
  for (const CommandOptions& command : AllCommands())
    EXPECT_EQ(CompletionOptions(completion, command.name), command.own) << command.name;
}

// The options that take no value, and those whose value is a file, as the tables mark them.
TEST(HelpSources, TheCompletionKnowsEveryFlagAndEveryFileOption) {
  std::set<std::string> flags = {"--help"}, files = {"--plot"};
  for (const ProgramRecord& record : ProgramRecords()) {
    if (record.calculator != nullptr && record.calculator->pairs.Declared())
      flags.insert(std::string("--") + kPairsName);
    if (record.own == nullptr) continue;
    for (const InputOption& input : record.own->options()) {
      if (input.flag) flags.insert(std::string("--") + input.name);
      if (input.text && std::string_view(input.metavar) == "FILE")
        files.insert(std::string("--") + input.name);
    }
  }
  const std::string completion = ReadBuilt("soilohms.bash-completion");
  EXPECT_EQ(CompletionList(completion, "_soilohms_flags"), flags);
  EXPECT_EQ(CompletionList(completion, "_soilohms_file_options"), files);
}

// The result columns of numbers (those --y may draw) of each command with a sweep.
TEST(HelpSources, TheCompletionListsEachSweepsResultColumnsForY) {
  std::map<std::string, std::vector<std::string>> expected;
  const auto numbers = [](std::span<const Column> columns) {
    std::vector<std::string> names;
    for (const Column& column : columns)
      if (column.type == ColumnType::kNumber) names.emplace_back(column.name);
    return names;
  };
  for (const ProgramRecord& record : ProgramRecords()) {
    if (record.calculator != nullptr)
      expected[record.calculator->name] = numbers(record.calculator->results);
    if (record.own != nullptr && record.own->results != nullptr)
      expected[record.own->name] = numbers(record.own->results());
  }
  EXPECT_EQ(CompletionTable(ReadBuilt("soilohms.bash-completion"), "_soilohms_results"), expected);
}

TEST(HelpSources, TheUsageNamesEveryCommand) {
  const std::string usage = UsageText();
  std::set<std::string> named;
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("  ") && line[2] != ' ')
      named.insert(line.substr(2, line.find(' ', 2) - 2));
  std::set<std::string> expected;
  for (const CommandOptions& command : AllCommands()) expected.insert(command.name);
  EXPECT_EQ(named, expected);
}

TEST(HelpSources, TheManualGivesEachCommandASectionNamingItsOptions) {
  const std::string manual = ReadBuilt("soilohms.1");
  for (const CommandOptions& command : AllCommands()) {
    const std::string section = ManualSection(manual, command.name);
    ASSERT_FALSE(section.empty()) << "no section for " << command.name;
    // The options of a sweep are given once, under OPTIONS.
    const bool sweeps = command.own.contains("units");
    for (const std::string& option : command.own) {
      if (sweeps && kSweepOptions.contains(option)) continue;
      EXPECT_NE(section.find(ManualOption(option)), std::string::npos)
          << command.name << ": --" << option;
    }
  }
  const std::string options = manual.substr(manual.find(".SH OPTIONS"));
  for (const std::string& option : kSweepOptions)
    EXPECT_NE(options.find(".BR " + ManualOption(option)), std::string::npos) << option;
}

// Every option of a calculator, in one soil or two, is under the units it takes.
TEST(HelpSources, TheManualGivesTheUnitsOfEveryCalculatorsOptions) {
  const std::string manual = ReadBuilt("soilohms.1");
  const std::size_t start = manual.find(".SS Values and units");
  ASSERT_NE(start, std::string::npos);
  const std::string units = manual.substr(start, manual.find("\n.SS ", start + 1) - start);
  for (const ProgramRecord& record : ProgramRecords()) {
    if (record.calculator == nullptr) continue;
    for (const std::string& option : OwnOptions(*record.calculator)) {
      if (option == kPairsName) continue;
      EXPECT_NE(units.find(ManualOption(option)), std::string::npos)
          << record.calculator->name << ": --" << option;
    }
  }
}

// The sections in the order man-pages(7) gives them, the page's own (KEYS, COMMANDS,
// SIGNALS) where they belong, and under COMMANDS a subsection for each command by its
// name, as the records have them.
TEST(HelpSources, TheManualsHeadingsAreTheExpectedOnesInOrder) {
  std::vector<std::string> expected = {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH KEYS",
                                       ".SH COMMANDS"};
  // The commands in the records' order, the two-layer soil of rods and radials after the
  // survey that finds it.
  for (const ProgramRecord& record : ProgramRecords()) {
    if (!record.HasCommand()) continue;
    expected.push_back(".SS " + ManualName(record.CommandName()));
    if (std::string_view(record.CommandName()) == "survey")
      expected.emplace_back(".SS Soil in two layers");
  }
  for (const char* heading :
       {".SS Methods", ".SS Targets", ".SH OPTIONS", ".SS Common options", ".SS Values and units",
        ".SS Lists and ranges", ".SS Readings files", ".SS Output formats",
        ".SS Errors and warnings", ".SH EXIT STATUS", ".SS Commands", ".SH SIGNALS",
        ".SH ENVIRONMENT", ".SH FILES", ".SH NOTES", ".SH BUGS", ".SH EXAMPLES", ".SH SEE ALSO"})
    expected.emplace_back(heading);
  std::vector<std::string> headings;
  std::istringstream manual(ReadBuilt("soilohms.1"));
  for (std::string line; std::getline(manual, line);)
    if (line.starts_with(".SH ") || line.starts_with(".SS ")) headings.push_back(line);
  EXPECT_EQ(headings, expected);
  // Those are the commands the tables have, each under its own heading once.
  for (const CommandOptions& each : AllCommands())
    EXPECT_EQ(std::count(headings.begin(), headings.end(), ".SS " + ManualName(each.name)), 1)
        << each.name;
}

}  // namespace
