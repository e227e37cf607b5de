#include "commands/engine/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "commands/engine/input_pairs.h"
#include "commands/engine/refusal.h"
#include "commands/engine/value_reader.h"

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
constexpr const char* kUnitChoices = "si or input";
constexpr const char* kPlotNeedsValue =
    "--plot needs a value: the SVG file to write, or - to draw the chart here";
constexpr const char* kYNeeds =
    "--y needs a value: result columns, as in --y one_rod_ohm,two_rods_ohm";
constexpr const char* kLogAxes = "x, y or x,y";
constexpr const char* kXNeeds = "--x needs a value: the input along the x axis, as in --x length";

// The options every command takes after its inputs, then those of a sweep. No two begin
// with the same letter, so their order shows in no message.
constexpr option kCommonOptions[] = {
    {"format", required_argument, nullptr, kFormatOption},
    {"plot", required_argument, nullptr, kPlotOption},
    {"help", no_argument, nullptr, kHelpOption},
    {"units", required_argument, nullptr, kUnitsOption},
    {"x", required_argument, nullptr, kXOption},
    {"y", required_argument, nullptr, kYOption},
    {"log", required_argument, nullptr, kLogOption},
    {"solve", required_argument, nullptr, kSolveOption},
};
constexpr std::size_t kEveryCommandsOptions = 3;

// The options that say one thing once, met so far.
struct Seen {
  bool format = false, units = false, log = false;
};

std::string TryHelp(const char* command) {
  return std::string("; try 'soilohms ") + command + " --help'";
}

std::string GivenTwice(std::string_view name) {
  return Dashed(name) + " given twice";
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

// For getopt_long's ':' at the option optopt. A text's values are the command's to tell.
std::string MissingValue(std::span<const InputOption> inputs) {
  if (optopt == kFormatOption) return "--format needs a value; try " + std::string(kFormatNames);
  if (optopt == kPlotOption) return kPlotNeedsValue;
  if (optopt == kUnitsOption) return "--units needs a value; try " + std::string(kUnitChoices);
  if (optopt == kXOption) return kXNeeds;
  if (optopt == kYOption) return kYNeeds;
  if (optopt == kLogOption) return "--log needs a value; try " + std::string(kLogAxes);
  if (optopt == kSolveOption)
    return "--solve needs a value: the input to find, as in --solve length";
  const InputOption& input = inputs[static_cast<std::size_t>(optopt - kFirstInputOption)];
  if (input.text) return Dashed(input.name) + " needs a value";
  return Dashed(input.name) + " needs a value; try " + Examples(input);
}

// The message for getopt_long's '?' at `argument` among `options`: an unknown or an
// ambiguous option, or a value given to an option that takes none.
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

// Sets an option that is taken as written, once; an empty value refused with `ifEmpty`.
bool Once(const char*& slot, const char* name, const char* text, std::string* problem,
          const char* ifEmpty = nullptr) {
  if (slot != nullptr) return Refuse(problem, GivenTwice(name));
  if (ifEmpty != nullptr && *text == '\0') return Refuse(problem, ifEmpty);
  slot = text;
  return true;
}

// One of the options after the inputs that getopt_long found, `text` its value.
bool TakeCommonOption(int found, const char* text, ParsedCommandLine* parsed, Seen* seen,
                      std::string* problem) {
  switch (found) {
    case kPairsOption:
      parsed->pairs = true;  // a flag: given twice it says the same
      return true;
    case kFormatOption:
      if (std::exchange(seen->format, true)) return Refuse(problem, GivenTwice("format"));
      if (!ParseFormat(text, &parsed->format))
        return Refuse(problem,
                      "--format '" + std::string(text) + "': not a format; try " + kFormatNames);
      return true;
    case kUnitsOption:
      if (std::exchange(seen->units, true)) return Refuse(problem, GivenTwice("units"));
      if (!ParseUnitsChoice(text, &parsed->units))
        return Refuse(problem, "--units '" + std::string(text) + "': not a choice of units; try " +
                                   kUnitChoices);
      return true;
    case kLogOption:
      if (std::exchange(seen->log, true)) return Refuse(problem, GivenTwice("log"));
      if (!ParseLogAxes(text, parsed))
        return Refuse(problem, "--log '" + std::string(text) + "': not an axis; try " + kLogAxes);
      return true;
    case kXOption:
      return Once(parsed->x, "x", text, problem, kXNeeds);
    case kYOption:
      return Once(parsed->y, "y", text, problem, kYNeeds);
    case kSolveOption:
      return Once(parsed->solve, "solve", text, problem);
    case kPlotOption:
      return Once(parsed->plot, "plot", text, problem, kPlotNeedsValue);
    default:
      return true;
  }
}

// The input at `i` that getopt_long found, `text` its value: a flag set, a text kept as
// written, or values read.
bool TakeInput(std::span<const InputOption> inputs, std::size_t i, const char* text,
               ParsedCommandLine* parsed, std::string* problem) {
  const InputOption& input = inputs[i];
  if (input.flag) {
    parsed->given[i] = true;  // given twice it says the same
    return true;
  }
  if (parsed->given[i] && input.text) return Refuse(problem, GivenTwice(input.name));
  if (parsed->given[i])
    return Refuse(problem, GivenTwice(input.name) + "; give one list instead, as in " +
                               Dashed(input.name) + " " + ListExample(input));
  parsed->given[i] = true;
  if (input.text) {
    parsed->texts[i] = text;
    return true;
  }
  const ReadOutcome outcome = ReadOptionValues(input, text, &parsed->values[i]);
  if (outcome.problem != ReadProblem::kNone)
    return Refuse(problem, ValueProblem(input, text, outcome));
  parsed->order[parsed->orderCount++] = static_cast<int>(i);
  return true;
}

// The options that choose what a chart draws want one.
bool CheckChartOptions(const ParsedCommandLine& parsed, const Seen& seen, std::string* problem) {
  // --y also names the result that --solve meets the target with.
  const bool yForChart = parsed.y != nullptr && parsed.solve == nullptr;
  if (parsed.plot != nullptr || !(yForChart || seen.log || parsed.x != nullptr)) return true;
  return Refuse(problem, std::string(yForChart  ? "--y"
                                     : seen.log ? "--log"
                                                : "--x") +
                             " chooses what a chart draws; give --plot too");
}

// Fills in the options that were not given, or says which required one is missing.
bool TakeDefaults(std::span<const InputOption> inputs, ParsedCommandLine* parsed,
                  std::string* problem) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const InputOption& input = inputs[i];
    if (parsed->given[i] || input.optional || input.text || input.flag) continue;
    if (input.defaults == nullptr)
      return Refuse(problem, Dashed(input.name) + " is missing; give " + input.help + ", as in " +
                                 TextOf(input.quantity).examples);
    parsed->values[i] = *input.defaults;
    parsed->order[parsed->orderCount++] = static_cast<int>(i);
  }
  return true;
}

// The inputs, --pairs when the form has a pair, and the form's options after them, for
// getopt_long: ended by an option of zeros.
struct OptionTable {
  option options[kMostInputs + std::size(kCommonOptions) + 2] = {};

  OptionTable(std::span<const InputOption> inputs, CommandLineForm form) {
    int count = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i)
      options[count++] = {inputs[i].name, inputs[i].flag ? no_argument : required_argument, nullptr,
                          kFirstInputOption + static_cast<int>(i)};
    if (form.pair.Declared()) options[count++] = {kPairsName, no_argument, nullptr, kPairsOption};
    for (const option& common : CommonOptions(form)) options[count++] = common;
  }
};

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

std::span<const option> CommonOptions(CommandLineForm form) {
  return std::span(kCommonOptions)
      .first(form.sweep ? std::size(kCommonOptions) : kEveryCommandsOptions);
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
                      CommandLineForm form) {
  const OptionTable table(inputs, form);
  Seen seen;
  opterr = 0;
  optind = 0;  // start afresh: glibc forgets any earlier scan
  for (;;) {
    const int found = getopt_long(argc, argv, "+:h", table.options, nullptr);
    if (found == -1) break;
    if (found == '?')
      return Refuse(problem, OptionProblem(command, table.options, argv[optind - 1]));
    if (found == ':') return Refuse(problem, MissingValue(inputs));
    if (found == kHelpOption || found == 'h') {
      parsed->help = true;
      return true;
    }
    const bool taken = found >= kFirstInputOption
                           ? TakeInput(inputs, static_cast<std::size_t>(found - kFirstInputOption),
                                       optarg, parsed, problem)
                           : TakeCommonOption(found, optarg, parsed, &seen, problem);
    if (!taken) return false;
  }
  if (optind < argc)
    return Refuse(problem,
                  "unexpected argument '" + std::string(argv[optind]) + "'" + TryHelp(command));
  return CheckChartOptions(*parsed, seen, problem) && TakeDefaults(inputs, parsed, problem) &&
         (!parsed->pairs || TieInputPair(inputs, form.pair, parsed, problem));
}
