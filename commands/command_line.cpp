#include "commands/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "commands/input_pairs.h"
#include "commands/value_reader.h"

namespace {

constexpr int kFormatOption = 1000;
constexpr int kHelpOption = 1001;
constexpr int kPlotOption = 1002;
constexpr int kUnitsOption = 1003;
constexpr int kYOption = 1004;
constexpr int kLogOption = 1005;
constexpr int kSolveOption = 1006;
constexpr int kPairsOption = 1007;
constexpr int kXOption = 1008;
constexpr int kFirstInputOption = 2000;
constexpr const char* kFormats = "table, csv or json";
constexpr const char* kUnitChoices = "si or input";
constexpr const char* kYNeeds =
    "--y needs a value: result columns, as in --y one_rod_ohm,two_rods_ohm";
constexpr const char* kLogAxes = "x, y or x,y";
constexpr const char* kXNeeds = "--x needs a value: the input along the x axis, as in --x length";

// The options every calculator command takes after its inputs.
constexpr option kCommonOptions[] = {
    {"format", required_argument, nullptr, kFormatOption},
    {"units", required_argument, nullptr, kUnitsOption},
    {"plot", required_argument, nullptr, kPlotOption},
    {"x", required_argument, nullptr, kXOption},
    {"y", required_argument, nullptr, kYOption},
    {"log", required_argument, nullptr, kLogOption},
    {"solve", required_argument, nullptr, kSolveOption},
    {"help", no_argument, nullptr, kHelpOption},
};

bool Refuse(std::string* problem, std::string message) {
  *problem = std::move(message);
  return false;
}

std::string Dashed(std::string_view name) {
  return "--" + std::string(name);
}

std::string TryHelp(const char* command) {
  return std::string("; try 'soilohms ") + command + " --help'";
}

// The name of an option as written: without its dashes, and without "=value".
std::string_view WrittenName(const char* argument) {
  std::string_view name = argument;
  name.remove_prefix(std::min(name.find_first_not_of('-'), name.size()));
  return name.substr(0, name.find('='));
}

// "screen or dwight" for an option of names, the quantity's examples for any other.
std::string Examples(const InputOption& input) {
  if (input.names.empty()) return TextOf(input.quantity).examples;
  return NamesInWords(input.names);
}

// A list of two values, for the messages that suggest one.
std::string ListExample(const InputOption& input) {
  if (input.names.empty()) return "5,10";
  return std::string(input.names.front()) + "," + input.names.back();
}

std::string MissingValue(std::span<const InputOption> inputs) {
  if (optopt == kFormatOption) return "--format needs a value; try " + std::string(kFormats);
  if (optopt == kPlotOption) return kPlotNeedsValue;
  if (optopt == kUnitsOption) return "--units needs a value; try " + std::string(kUnitChoices);
  if (optopt == kXOption) return kXNeeds;
  if (optopt == kYOption) return kYNeeds;
  if (optopt == kLogOption) return "--log needs a value; try " + std::string(kLogAxes);
  if (optopt == kSolveOption)
    return "--solve needs a value: the input to find, as in --solve length";
  const InputOption& input = inputs[static_cast<std::size_t>(optopt - kFirstInputOption)];
  return Dashed(input.name) + " needs a value; try " + Examples(input);
}

ReadOutcome ReadOptionValues(const InputOption& input, std::string_view text, ValueSet* values) {
  if (!input.names.empty()) return ReadNames(text, input.names, values);
  return ReadValues(text, input.quantity, values);
}

// "x", "y", "x,y" or "y,x".
bool ParseLogAxes(std::string_view text, ParsedCommandLine* parsed) {
  bool x = false, y = false;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string_view axis = text.substr(start, end - start);
    bool& taken = axis == "x" ? x : y;
    if ((axis != "x" && axis != "y") || taken) return false;
    taken = true;
    start = end + 1;
  }
  parsed->logX = x;
  parsed->logY = y;
  return true;
}

// Fills in the options that were not given, or says which required one is missing.
bool TakeDefaults(std::span<const InputOption> inputs, ParsedCommandLine* parsed,
                  std::string* problem) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (parsed->given[i] || inputs[i].optional || inputs[i].text) continue;
    if (inputs[i].defaults == nullptr)
      return Refuse(problem, Dashed(inputs[i].name) + " is missing; give " + inputs[i].help +
                                 ", as in " + TextOf(inputs[i].quantity).examples);
    parsed->values[i] = *inputs[i].defaults;
    parsed->order[parsed->orderCount++] = static_cast<int>(i);
  }
  return true;
}

}  // namespace

std::string ValueProblem(const InputOption& input, std::string_view text, ReadOutcome outcome) {
  const QuantityText& words = TextOf(input.quantity);
  const std::string start = Dashed(input.name) + " '" + std::string(text) + "': ";
  switch (outcome.problem) {
    case ReadProblem::kNone:
    case ReadProblem::kNotAValue:
    case ReadProblem::kNotACount:
      break;
    case ReadProblem::kNotAName:
      return start + "not a " + input.name + "; use " + Examples(input) +
             ", or a list of them as in " + ListExample(input);
    case ReadProblem::kWrongUnit:
      if (input.quantity == Quantity::kCount || input.quantity == Quantity::kNumber)
        return start + words.noun + " takes no unit";
      return start + "'" + std::string(outcome.unit) + "' is not a unit for " + words.noun +
             "; use " + words.units;
    case ReadProblem::kZeroStep:
      return start + "the step is zero; a range is FIRST:LAST:STEP, as in 5:30:5";
    case ReadProblem::kEmptyRange:
      return start + "the range is empty: its step leads away from LAST" +
             " (to count down, give a negative step, as in 30:5:-5)";
    case ReadProblem::kTooManyValues:
      return start + "more than 1000000000 values in the range";
    case ReadProblem::kBeyondRange:
      // Only a conductivity of zero makes a resistivity beyond range of a typed number.
      if (outcome.unit.ends_with("S/m"))
        return start + "a conductivity of zero, or as near it, has no finite resistivity";
      return start + "beyond the range of numbers";
    case ReadProblem::kNotAGauge:
      return start + "not a wire gauge; use 0000, 000, 00, 0 or 1 to 40, as in 12awg";
  }
  return start + "not " + words.noun + "; try " + words.examples;
}

std::string OptionProblem(const char* command, const option* options, const char* argument) {
  for (const option* o = options; o->name != nullptr; ++o)
    if (optopt != 0 && o->val == optopt && o->has_arg == no_argument)
      return Dashed(o->name) + " takes no value";
  if (optopt > 0 && optopt < 256)
    return "unknown option '-" + std::string(1, static_cast<char>(optopt)) + "'" + TryHelp(command);
  const std::string_view name = WrittenName(argument);
  std::string matches;
  int count = 0;
  for (const option* o = options; o->name != nullptr; ++o) {
    if (name.empty() || std::string_view(o->name).substr(0, name.size()) != name) continue;
    matches += (count++ == 0 ? "" : " or ") + Dashed(o->name);
  }
  if (count > 1) return "ambiguous option '" + Dashed(name) + "': " + matches;
  return "unknown option '" + Dashed(name) + "'" + TryHelp(command);
}

std::span<const option> CommonOptions() {
  return kCommonOptions;
}

const char* SelectedOption(std::string_view written, std::span<const InputOption> inputs) {
  const char* selected = nullptr;
  int abbreviated = 0;
  auto consider = [&](const char* name) {
    if (written == name) {
      selected = name;
      abbreviated = -1;  // an exact name is never ambiguous
    } else if (abbreviated >= 0 && !written.empty() &&
               std::string_view(name).starts_with(written)) {
      selected = name;
      ++abbreviated;
    }
  };
  for (const InputOption& input : inputs) consider(input.name);
  for (const option& common : kCommonOptions) consider(common.name);
  return abbreviated > 1 ? nullptr : selected;
}

bool ParseCommandLine(const char* command, std::span<const InputOption> inputs, int argc,
                      char** argv, ParsedCommandLine* parsed, std::string* problem,
                      InputPair pair) {
  option options[kMostInputs + std::size(kCommonOptions) + 2] = {};
  int count = 0;
  for (std::size_t i = 0; i < inputs.size(); ++i)
    options[count++] = {inputs[i].name, required_argument, nullptr,
                        kFirstInputOption + static_cast<int>(i)};
  if (pair.Declared()) options[count++] = {kPairsName, no_argument, nullptr, kPairsOption};
  for (const option& common : kCommonOptions) options[count++] = common;

  bool* given = parsed->given;
  bool formatGiven = false, unitsGiven = false, logGiven = false;
  opterr = 0;
  optind = 0;  // start afresh: glibc forgets any earlier scan
  for (;;) {
    const int found = getopt_long(argc, argv, "+:h", options, nullptr);
    if (found == -1) break;
    if (found == '?') return Refuse(problem, OptionProblem(command, options, argv[optind - 1]));
    if (found == ':') return Refuse(problem, MissingValue(inputs));
    if (found == kHelpOption || found == 'h') {
      parsed->help = true;
      return true;
    }
    if (found == kPairsOption) {
      parsed->pairs = true;  // a flag: given twice it says the same
      continue;
    }
    if (found == kFormatOption) {
      if (formatGiven) return Refuse(problem, "--format given twice");
      formatGiven = true;
      if (!ParseFormat(optarg, &parsed->format))
        return Refuse(problem,
                      "--format '" + std::string(optarg) + "': not a format; try " + kFormats);
      continue;
    }
    if (found == kUnitsOption) {
      if (unitsGiven) return Refuse(problem, "--units given twice");
      unitsGiven = true;
      if (!ParseUnitsChoice(optarg, &parsed->units))
        return Refuse(problem, "--units '" + std::string(optarg) +
                                   "': not a choice of units; try " + kUnitChoices);
      continue;
    }
    if (found == kXOption) {
      if (parsed->x != nullptr) return Refuse(problem, "--x given twice");
      if (*optarg == '\0') return Refuse(problem, kXNeeds);
      parsed->x = optarg;
      continue;
    }
    if (found == kYOption) {
      if (parsed->y != nullptr) return Refuse(problem, "--y given twice");
      if (*optarg == '\0') return Refuse(problem, kYNeeds);
      parsed->y = optarg;
      continue;
    }
    if (found == kLogOption) {
      if (logGiven) return Refuse(problem, "--log given twice");
      logGiven = true;
      if (!ParseLogAxes(optarg, parsed))
        return Refuse(problem, "--log '" + std::string(optarg) + "': not an axis; try " + kLogAxes);
      continue;
    }
    if (found == kSolveOption) {
      if (parsed->solve != nullptr) return Refuse(problem, "--solve given twice");
      parsed->solve = optarg;
      continue;
    }
    if (found == kPlotOption) {
      if (parsed->plot != nullptr) return Refuse(problem, "--plot given twice");
      if (*optarg == '\0') return Refuse(problem, kPlotNeedsValue);
      parsed->plot = optarg;
      continue;
    }
    const auto i = static_cast<std::size_t>(found - kFirstInputOption);
    if (given[i] && inputs[i].text) return Refuse(problem, Dashed(inputs[i].name) + " given twice");
    if (given[i])
      return Refuse(problem, Dashed(inputs[i].name) +
                                 " given twice; give one list instead, as in " +
                                 Dashed(inputs[i].name) + " " + ListExample(inputs[i]));
    if (inputs[i].text) {
      parsed->texts[i] = optarg;
      given[i] = true;
      continue;
    }
    const ReadOutcome outcome = ReadOptionValues(inputs[i], optarg, &parsed->values[i]);
    if (outcome.problem != ReadProblem::kNone)
      return Refuse(problem, ValueProblem(inputs[i], optarg, outcome));
    given[i] = true;
    parsed->order[parsed->orderCount++] = static_cast<int>(i);
  }
  if (optind < argc)
    return Refuse(problem,
                  "unexpected argument '" + std::string(argv[optind]) + "'" + TryHelp(command));
  // --y also names the result that --solve meets the target with.
  const bool yForChart = parsed->y != nullptr && parsed->solve == nullptr;
  if (parsed->plot == nullptr && (yForChart || logGiven || parsed->x != nullptr))
    return Refuse(problem, std::string(yForChart  ? "--y"
                                       : logGiven ? "--log"
                                                  : "--x") +
                               " chooses what a chart draws; give --plot too");
  if (!TakeDefaults(inputs, parsed, problem)) return false;
  return !parsed->pairs || TieInputPair(inputs, pair, parsed, problem);
}
