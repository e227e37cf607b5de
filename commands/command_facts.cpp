#include "commands/command_facts.h"

#include <string_view>

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_line.h"
#include "commands/engine/input_pairs.h"
#include "commands/engine/soil_form.h"

namespace {

OptionFact FactOf(const InputOption& input) {
  if (input.flag) return {input.name, OptionValue::kNone};
  if (input.text) {
    const bool file = std::string_view(input.metavar) == "FILE";
    return {input.name, file ? OptionValue::kFile : OptionValue::kText};
  }
  if (!input.names.empty()) {
    OptionFact fact{input.name, OptionValue::kWord};
    for (const char* name : input.names) fact.words.emplace_back(name);
    return fact;
  }
  return {input.name, OptionValue::kNumber, {}, true, input.quantity};
}

// --plot, --units, --x, --y, --log and --solve as far as `form` takes them: the values of
// the last five are read against the command's own inputs and columns.
void AddCommonOptions(CommandLineForm form, bool solve, CommandFacts& facts) {
  for (const option& common : CommonOptions(form)) {
    const std::string_view name = common.name;
    if (name == "format" || name == "help" || (name == "solve" && !solve)) continue;
    facts.options.push_back(
        {common.name, name == "plot" ? OptionValue::kFile : OptionValue::kText});
  }
}

void AddNumberColumns(std::span<const Column> columns, CommandFacts& facts) {
  for (const Column& column : columns)
    if (column.type == ColumnType::kNumber) facts.results.emplace_back(column.name);
}

CommandFacts CalculatorFacts(const CalculatorCommand& command) {
  CommandFacts facts{command.name};
  const CalculatorOptions options(command);
  for (const InputOption& input : options.all()) {
    OptionFact fact = FactOf(input);
    // --target is a resistance to reach, not an input to sweep along or to solve for.
    if (&input - options.all().data() == options.targetSlot()) fact.input = false;
    facts.options.push_back(fact);
    if (&input == options.all().data() && command.layered != nullptr)
      for (const InputOption& layer : SoilLayersOf(command)) facts.options.push_back(FactOf(layer));
  }
  if (command.pairs.Declared()) facts.options.push_back({kPairsName, OptionValue::kNone});
  AddCommonOptions({}, true, facts);
  AddNumberColumns(command.results, facts);
  return facts;
}

CommandFacts OwnFacts(const OwnCommand& command) {
  CommandFacts facts{command.name};
  for (const InputOption& input : command.options()) facts.options.push_back(FactOf(input));
  const bool sweep = command.results != nullptr;
  AddCommonOptions({.sweep = sweep}, command.solve, facts);
  if (sweep) AddNumberColumns(command.results(), facts);
  return facts;
}

}  // namespace

CommandFacts FactsOf(const ProgramRecord& record) {
  if (record.calculator != nullptr) return CalculatorFacts(*record.calculator);
  if (record.own != nullptr) return OwnFacts(*record.own);
  return {record.CommandName()};
}
