#include "shell/help_files.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "commands/command_facts.h"
#include "commands/engine/calculator_command.h"
#include "commands/engine/calculator_options.h"
#include "commands/engine/command_help.h"
#include "commands/engine/quantity.h"
#include "commands/program_records.h"

namespace {

constexpr std::size_t kNameColumn = 10;

std::vector<CommandFacts> EveryCommand() {
  std::vector<CommandFacts> commands;
  for (const ProgramRecord& record : ProgramRecords())
    if (record.HasCommand()) commands.push_back(FactsOf(record));
  return commands;
}

// A line of one of the completion's tables: the key, padded, and its words.
std::string TableLine(const std::string& key, const std::vector<std::string>& words) {
  std::string line = key;
  for (const std::string& word : words) {
    if (line.size() < kNameColumn) line.resize(kNameColumn, ' ');
    line.append(" ").append(word);
  }
  return line;
}

// One line for each command, its words those `select` gives; the lines joined by newlines.
std::string CommandTable(const std::vector<CommandFacts>& commands,
                         const std::function<std::vector<std::string>(const CommandFacts&)>& select,
                         bool everyCommand = true) {
  std::string table;
  for (const CommandFacts& command : commands) {
    const std::vector<std::string> words = select(command);
    if (words.empty() && !everyCommand) continue;
    if (!table.empty()) table += "\n";
    table += TableLine(command.name, words);
  }
  return table;
}

// The options of every command whose values are of `kind`, once each: "--a --b".
std::string OptionsOfKind(const std::vector<CommandFacts>& commands, OptionValue kind) {
  std::vector<std::string> names;
  for (const CommandFacts& command : commands)
    for (const OptionFact& option : command.options)
      if (option.value == kind &&
          std::find(names.begin(), names.end(), Dashed(option.name)) == names.end())
        names.push_back(Dashed(option.name));
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
  return list;
}

std::string OptionWords(const std::vector<CommandFacts>& commands) {
  std::string lines;
  for (const CommandFacts& command : commands)
    for (const OptionFact& option : command.options)
      if (option.value == OptionValue::kWord && !option.words.empty()) {
        if (!lines.empty()) lines += "\n";
        std::string key = command.name;
        key.append(":--").append(option.name);
        key.resize(std::max<std::size_t>(key.size() + 1, 18), ' ');
        lines += key;
        for (std::size_t i = 0; i < option.words.size(); ++i)
          lines += (i == 0 ? "" : " ") + option.words[i];
      }
  return lines;
}

// Replaces each @NAME@ in `source` by the text `fill` gives for NAME; false with the
// message for one it has none for.
bool Fill(std::string_view source, const std::function<bool(std::string_view, std::string*)>& fill,
          std::string* out, std::string* problem) {
  out->clear();
  while (!source.empty()) {
    const std::size_t open = source.find('@');
    if (open == std::string_view::npos) break;
    const std::size_t close = source.find('@', open + 1);
    if (close == std::string_view::npos) {
      *problem = "an @ without its closing @";
      return false;
    }
    out->append(source.substr(0, open));
    const std::string_view name = source.substr(open + 1, close - open - 1);
    std::string text;
    if (!fill(name, &text)) {
      problem->assign("nothing to write for @").append(name).append("@");
      return false;
    }
    out->append(text);
    source.remove_prefix(close + 1);
  }
  out->append(source);
  return true;
}

// ---- The manual's synopses.

std::string RoffEscaped(std::string_view text) {
  std::string escaped;
  for (const char ch : text) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
  return escaped;
}

// An option's value in a usage: each of the words an option of words takes in bold, a
// number or - as it is, any other value in italics.
std::string RoffValue(std::string_view value, const OptionFact* option) {
  std::string roff;
  if (option != nullptr && !option->words.empty()) {
    for (const std::string& word : option->words) {
      if (!roff.empty()) roff += '|';
      roff.append("\\fB").append(RoffEscaped(word)).append("\\fP");
    }
    return roff;
  }
  // The choices between bars; a quoted value ('x,y ...') is one, its blanks kept unbroken.
  std::size_t at = 0;
  for (;;) {
    const std::size_t quoteEnd =
        at < value.size() && value[at] == '\'' ? value.find('\'', at + 1) : at;
    const std::size_t bar = value.find('|', quoteEnd == std::string_view::npos ? at : quoteEnd);
    const std::string_view part = value.substr(at, bar == std::string_view::npos ? bar : bar - at);
    const bool plain = part == "-" || std::all_of(part.begin(), part.end(),
                                                  [](char ch) { return ch >= '0' && ch <= '9'; });
    if (!plain) roff.append("\\fI");
    for (const char ch : RoffEscaped(part)) {
      if (ch == ' ') roff += '\\';
      roff += ch;
    }
    if (!plain) roff.append("\\fP");
    if (bar == std::string_view::npos) return roff;
    roff += '|';
    at = bar + 1;
  }
}

// The words of a group, a quoted value kept whole: "{--outline", "'x,y ...'}".
std::vector<std::string> GroupWords(std::string_view group) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (const char ch : group) {
    if (ch == '\'') quoted = !quoted;
    if (ch == ' ' && !quoted) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// A group of a usage in roff: an option in bold, tied to its value, brackets and bars as
// they are.
std::string RoffGroup(std::string_view group, const CommandFacts& command) {
  std::string roff;
  const OptionFact* option = nullptr;
  for (const std::string& word : GroupWords(group)) {
    const std::size_t first = word.find_first_not_of("[{");
    const std::size_t last = word.find_last_not_of("]}");
    const std::string core = first > last ? "" : word.substr(first, last - first + 1);
    const std::string before = word.substr(0, std::min(first, word.size()));
    const std::string after = last + 1 < word.size() ? word.substr(last + 1) : "";
    const bool value = option != nullptr && !core.starts_with("--") && core != "|";
    roff += roff.empty() ? "" : value ? "\\ " : " ";
    roff += before;
    if (core.starts_with("--")) {
      roff.append("\\fB").append(RoffEscaped(core)).append("\\fP");
      const auto named =
          std::find_if(command.options.begin(), command.options.end(),
                       [&](const OptionFact& each) { return Dashed(each.name) == core; });
      option = named == command.options.end() ? nullptr : &*named;
    } else if (value) {
      roff += RoffValue(core, option);
      option = nullptr;
    } else {
      roff += core;
    }
    roff += after;
  }
  return roff;
}

// The groups of a command's usage that are its own: not the options every command, or
// every sweep, takes, which the manual gives once under OPTIONS.
bool OwnGroup(std::string_view group) {
  return group != kFormatUsage && !group.starts_with("[--units ") &&
         !group.starts_with("[--plot FILE|- [--x") && !group.starts_with("[--log ");
}

std::vector<std::string> SynopsisGroups(const ProgramRecord& record) {
  std::vector<std::string> groups;
  if (record.own != nullptr) {
    groups.assign(record.own->synopsis.begin(), record.own->synopsis.end());
  } else if (record.calculator != nullptr) {
    const CalculatorOptions options(*record.calculator);
    groups = UsageGroups(CalculatorHelp(*record.calculator, options));
  }
  std::erase_if(groups, [](const std::string& group) { return !OwnGroup(group); });
  return groups;
}

// The synopsis of a command in roff, its source lines broken between groups, left-aligned
// and not hyphenated, so that no option is split.
std::string Synopsis(const ProgramRecord& record) {
  const CommandFacts facts = FactsOf(record);
  std::string roff = ".nh\n.ad l\n\\fBsoilohms ";
  roff.append(RoffEscaped(facts.name)).append("\\fP");
  std::size_t lineStart = roff.rfind('\n') + 1;
  for (const std::string& group : SynopsisGroups(record)) {
    const std::string text = RoffGroup(group, facts);
    roff += roff.size() - lineStart + text.size() > 160 ? "\n" : " ";
    if (roff.back() == '\n') lineStart = roff.size();
    roff += text;
  }
  return roff + "\n.ad\n.hy";
}

// ---- The manual's lists of a calculator's columns.

// The columns as one .BR line, each name kept whole, and `end` after the last: ";" or ".".
std::string RoffColumnList(std::span<const Column> columns, const char* end) {
  std::string roff = ".BR";
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) roff.append(" \", \"");
    const std::string_view name = columns[i].name;
    roff.append(name.find('_') == std::string_view::npos ? " " : " \\%").append(name);
  }
  return roff.append(" ").append(end);
}

// "Columns:" with the inputs' columns, then the results'; and those with --target when the
// command answers one.
std::string CalculatorColumns(const CalculatorCommand& command) {
  const CalculatorOptions options(command);
  std::string roff;
  const auto append = [&](const RowLayout& layout) {
    const std::span<const Column> columns(layout.columns, layout.columnCount);
    const std::size_t inputs = layout.inputCount;
    roff.append(RoffColumnList(columns.first(inputs), ";")).append("\n");
    roff.append(columns.size() - inputs == 1 ? "result\n" : "results\n");
    roff.append(RoffColumnList(columns.subspan(inputs), "."));
  };
  roff.append("Columns:\n");
  append(LayOutRow(command, options, false, false));
  if (command.target != nullptr) {
    roff.append("\nWith\n.BR \\-\\-target :\n");
    append(LayOutRow(command, options, false, true));
  }
  return roff;
}

// ---- The manual's lists of options by their units.

struct QuantityName {
  std::string_view name;
  Quantity quantity;
};

constexpr QuantityName kQuantityNames[] = {
    {"metres", Quantity::kMetres},
    {"millimetres", Quantity::kMillimetres},
    {"wire-millimetres", Quantity::kWireMillimetres},
    {"ohm-metres", Quantity::kOhmMetres},
    {"ohms", Quantity::kOhms},
    {"count", Quantity::kCount},
    {"names", Quantity::kName},
};

// The calculators' options of the quantities named in `names` ("metres ohms"), once each,
// in the order the commands first take them; false when a name is none of kQuantityNames.
bool OptionsIn(std::string_view names, std::vector<std::string>* options) {
  std::vector<Quantity> quantities;
  for (const std::string& name : GroupWords(names)) {
    const auto* known = std::find_if(std::begin(kQuantityNames), std::end(kQuantityNames),
                                     [&](const QuantityName& each) { return each.name == name; });
    if (known == std::end(kQuantityNames)) return false;
    quantities.push_back(known->quantity);
  }
  for (const ProgramRecord& record : ProgramRecords()) {
    if (record.calculator == nullptr) continue;
    for (const OptionFact& option : FactsOf(record).options) {
      const bool number = option.value == OptionValue::kNumber;
      const bool taken =
          number || (option.value == OptionValue::kWord && option.quantity == Quantity::kName);
      if (!taken ||
          std::find(quantities.begin(), quantities.end(), option.quantity) == quantities.end())
        continue;
      if (std::find(options->begin(), options->end(), option.name) == options->end())
        options->push_back(option.name);
    }
  }
  return !options->empty();
}

// The options as the tag of a .TP entry: ".B --count", ".BR --length ", " --side".
std::string RoffOptionList(const std::vector<std::string>& options) {
  std::string roff = options.size() == 1 ? ".B " : ".BR ";
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) roff.append(" \", \" ");
    roff.append(RoffEscaped(Dashed(options[i])));
  }
  return roff;
}

}  // namespace

bool WriteCompletion(std::string_view source, std::string* script, std::string* problem) {
  const std::vector<CommandFacts> commands = EveryCommand();
  const auto fill = [&](std::string_view name, std::string* text) {
    if (name == "COMMANDS")
      *text = CommandTable(commands, [](const CommandFacts& command) {
        std::vector<std::string> options;
        for (const OptionFact& option : command.options) options.push_back(Dashed(option.name));
        return options;
      });
    else if (name == "INPUTS")
      *text = CommandTable(
          commands,
          [](const CommandFacts& command) {
            std::vector<std::string> inputs;
            for (const OptionFact& option : command.options)
              if (option.input) inputs.push_back(option.name);
            return inputs;
          },
          false);
    else if (name == "RESULTS")
      *text = CommandTable(
          commands, [](const CommandFacts& command) { return command.results; }, false);
    else if (name == "OPTION_WORDS")
      *text = OptionWords(commands);
    else if (name == "FLAGS")
      *text = OptionsOfKind(commands, OptionValue::kNone);
    else if (name == "FILE_OPTIONS")
      *text = OptionsOfKind(commands, OptionValue::kFile);
    else
      return false;
    return true;
  };
  return Fill(source, fill, script, problem);
}

bool WriteManual(std::string_view source, std::string* page, std::string* problem) {
  const auto fill = [](std::string_view name, std::string* text) {
    if (name.starts_with("COLUMNS ")) {
      const ProgramRecord* record = FindCommandRecord(name.substr(8));
      if (record == nullptr || record->calculator == nullptr) return false;
      *text = CalculatorColumns(*record->calculator);
      return true;
    }
    if (name.starts_with("OPTIONS_IN ")) {
      std::vector<std::string> options;
      if (!OptionsIn(name.substr(11), &options)) return false;
      *text = RoffOptionList(options);
      return true;
    }
    if (!name.starts_with("SYNOPSIS ")) return false;
    const ProgramRecord* record = FindCommandRecord(name.substr(9));
    if (record == nullptr) return false;
    *text = Synopsis(*record);
    return true;
  };
  return Fill(source, fill, page, problem);
}
