/*
 * Builds the text of --help in one string and hands it to the output at the end. Two helpers break
 * lines at 79 columns: AppendWrapped breaks running words at blanks, AppendGroups only between
 * whole groups, such as an option with its value. WriteCommandHelp sets the order of the sections,
 * from usage and options through methods and notes to columns and example, and leaves out those
 * for which CommandHelp holds nothing. No state is kept between calls.
 */
#include "commands/engine/command_help.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "commands/engine/input_pairs.h"
#include "commands/engine/value_reader.h"

namespace {

// Holds no newlines, as AppendWrapped breaks at blanks alone and would count a newline as one more
// character of the line.
constexpr const char* kValuesNote =
    "A value may be a list a,b,c or a range FIRST:LAST[:STEP] (LAST included, STEP 1 "
    "unless given), with one unit at the end for them all: --length 5:30:5ft. Several "
    "lists or ranges give every combination, nested in the order written, the last "
    "varying fastest. A table shows each input in the unit it was typed in, its column "
    "named for that unit (length_ft, diameter_awg, resistivity_ohm_cm); CSV and JSON "
    "keep metres, millimetres, ohms and ohm-metres, and input typed in metric units is "
    "shown in those in every format.";

constexpr const char* kFormatsNote =
    "--format table (the default) aligns the columns and rounds each value as the "
    "screen shows it; csv (RFC 4180) and json (one object per line) carry every digit.";

constexpr const char* kUnitsHelp =
    "si: the inputs in the units the column names of every format carry (length_m); "
    "input: in the units typed (length_ft); default input in a table, si in csv and json";

constexpr const char* kPlotHelp =
    "also an SVG chart in FILE of the results against the swept input with the most "
    "values (or the one --x names), a line for each result and each combination of the "
    "other swept inputs; - draws it here in braille dots instead of the rows";

constexpr const char* kXHelp =
    "the input along the chart's x axis, as named by its option (default the swept input "
    "of numbers with the most values, of those the one that varies fastest)";

constexpr const char* kYHelp =
    "the result columns to draw, a,b (default every result in the unit of the first)";

constexpr const char* kLogHelp = "x, y or x,y: logarithmic axes, ticked at each decade";

constexpr const char* kSolveHelp =
    "with --target R: the value of INPUT, within the range given for it, at which the "
    "first result (or the one --y names) meets R";

constexpr const char* kSolveNote =
    "--solve INPUT --target R answers \"what INPUT gives R?\": for each combination of the "
    "other inputs it finds the value of INPUT between the least and the largest given for "
    "it (--length 1:30) at which the first result, or the one --y names, is at most R and "
    "within 0.1 % of it, and shows the target, that value and the results there. Counts "
    "and gauges are found as whole numbers. A result that does not run one way over the "
    "range, or a target it cannot reach, leaves them empty and ends with status 1.";

constexpr const char* kMethodsNote =
    "Methods, for --method: each gives the same result columns, and a method column "
    "follows the inputs when --method is given.";

constexpr const char* kHelpHelp = "show this help";

constexpr std::size_t kLineWidth = 79;
// Counted from the start of the line, so it includes the two blanks before an option.
constexpr std::size_t kHelpColumn = 20;
constexpr std::size_t kMethodColumn = 10;

// "--length L", or "--residuals" for a flag.
std::string OptionWithValue(const char* name, const char* metavar) {
  std::string option = Dashed(name);
  if (metavar != nullptr) option.append(" ").append(metavar);
  return option;
}

// Takes the names from kFormatNames, which the refusals of a wrong --format also print, so that
// help and messages agree.
std::string FormatHelp() {
  return std::string(kFormatNames) + " (default table)";
}

// Appends words after a line that already holds `used` characters, breaking at blanks
// before kLineWidth and starting each further line with `indent` blanks.
void AppendWrapped(std::string& text, std::string_view words, std::size_t used,
                   std::size_t indent) {
  while (!words.empty()) {
    std::size_t take = words.size();
    if (used + take > kLineWidth) {
      // A blank at this index still fits, since the words before it end at the last column: with
      // 20 characters used, a blank at index 59 leaves 59 characters, which fill columns 21 to 79.
      const std::size_t blank = words.rfind(' ', kLineWidth - used);
      take = blank == std::string_view::npos || blank == 0 ? words.find(' ') : blank;
    }
    text += words.substr(0, take);
    // Drops the blank broken at as well, so a further line does not start with it; the last piece
    // has no blank after it, hence the min.
    words.remove_prefix(std::min(take + 1, words.size()));
    if (!words.empty()) text.append("\n").append(indent, ' ');
    used = indent;
  }
  // Written for empty words too, which then give just a line end.
  text += "\n";
}

// Appends groups of words after `start`, one blank between them, breaking between groups
// where a line would pass kLineWidth and going on under the first group, or after `most`
// blanks when that is less; a line that goes on ends in `lineEnd`.
void AppendGroups(std::string& text, const std::string& start, std::span<const std::string> groups,
                  std::string_view lineEnd, std::size_t most = kUsageIndent) {
  // Each group brings its own leading blank, so an indent as long as `start` puts further lines
  // exactly under the first group: "Columns:" gives 8 blanks and the group begins at column 10.
  const std::size_t indent = std::min(start.size(), most);
  text += start;
  std::size_t used = start.size();
  for (const std::string& group : groups) {
    // A line that holds only its indent is not broken again, so a group too long for any line
    // stands alone on one instead of leaving empty lines. The room for `lineEnd` is kept even for
    // the last group, which ends without it.
    if (used > indent && used + 1 + group.size() + lineEnd.size() > kLineWidth) {
      text += std::string(lineEnd) + "\n" + std::string(indent, ' ');
      used = indent;
    }
    text += " " + group;
    used += 1 + group.size();
  }
  text += "\n";
}

// Splits options into groups of an option and its value: "--length 10".
std::vector<std::string> OptionGroups(std::string_view options) {
  std::vector<std::string> groups;
  for (std::size_t at = 0; at < options.size();) {
    // Looks for a blank and two dashes, so a negative value such as -5 stays with its option. In
    // "--length 10 --depth 2" the match is at 11, the first group is "--length 10", and the next
    // search starts at 12, on the dashes.
    std::size_t next = options.find(" --", at);
    if (next == std::string_view::npos) next = options.size();
    groups.emplace_back(options.substr(at, next - at));
    at = next + 1;
  }
  return groups;
}

std::string UsageLines(const CommandHelp& help) {
  const std::vector<std::string> groups = UsageGroups(help);
  return UsageText(help.name, groups, kUsageIndent);
}

void AppendParagraph(std::string& text, std::string_view words) {
  AppendWrapped(text, words, 0, 0);
}

// What an option's values are: their units, or the names it takes.
std::string ValuesInWords(const InputOption& input) {
  if (input.text || input.flag || input.names.size() == 1) return {};  // the help says it all
  if (input.names.empty()) return TextOf(input.quantity).inUnits;
  return NamesInWords(input.names) + ", or a list of them";
}

void AppendInputLine(std::string& text, const InputOption& input) {
  std::string line = input.help;
  if (const std::string values = ValuesInWords(input); !values.empty()) line += ", " + values;
  // The default is shown from defaultsHelp, while TakeDefaults applies `defaults`; the two are
  // separate fields and have to be changed together.
  if (input.defaultsHelp != nullptr) line += "; default " + std::string(input.defaultsHelp);
  AppendOptionLine(text, OptionWithValue(input.name, input.metavar), line);
}

// Each method's name, then its formula's lines under one another.
void AppendMethods(std::string& text, std::span<const Method> methods) {
  // With a single method there is no --method to choose it by, so nothing is listed.
  if (methods.size() < 2) return;
  AppendParagraph(text, kMethodsNote);
  for (const Method& method : methods) {
    std::string start = "  " + std::string(method.name);
    // At least one blank follows the name: a name of 6 letters is padded from 8 characters to 10,
    // one of 9 letters takes 12.
    start.resize(std::max(kMethodColumn, start.size() + 1), ' ');
    for (std::string_view lines = method.formula; !lines.empty();) {
      const std::size_t end = std::min(lines.find('\n'), lines.size());
      // Formula lines are written as they stand, not wrapped, so their width is up to the method's
      // table.
      text += start + std::string(lines.substr(0, end)) + "\n";
      lines.remove_prefix(std::min(end + 1, lines.size()));
      // Two blanks, the name and one blank make the 3 + length, the same width as the first line's
      // start; the two sums must stay equal for the lines to align.
      start.assign(std::max(kMethodColumn, 3 + std::strlen(method.name)), ' ');
    }
  }
  text += "\n";
}

}  // namespace

std::vector<std::string> UsageGroups(const CommandHelp& help) {
  std::vector<std::string> groups;
  for (const InputOption& input : help.inputs) {
    const std::string option = OptionWithValue(input.name, input.metavar);
    // Comparing addresses finds the first input, the one that the soil layers replace.
    if (&input == help.inputs.data() && !help.soilLayers.empty()) {
      // One resistivity or the two layers, each option a group the lines may break between.
      groups.push_back("{" + option + " |");
      for (const InputOption& layer : help.soilLayers)
        groups.push_back(OptionWithValue(layer.name, layer.metavar));
      // Closes the brace on the last layer's group, so the layers must directly follow the group
      // that opened it.
      groups.back() += "}";
      continue;
    }
    // A flag or a text has to be marked optional or given a default in its table to appear in
    // brackets, though TakeDefaults never refuses a command line for lack of one.
    const bool required = input.defaults == nullptr && !input.optional;
    groups.push_back(required ? option : "[" + option + "]");
  }
  if (help.pairs.Declared()) groups.emplace_back("[--pairs]");
  if (help.solve) groups.emplace_back("[--solve INPUT]");
  groups.emplace_back(kFormatUsage);
  // A command without inputs has nothing to sweep, and so no units or chart to choose.
  if (!help.inputs.empty()) {
    groups.emplace_back("[--units si|input]");
    // Too long for one group on a line of the usage: the lines may break before --log.
    groups.emplace_back("[--plot FILE|- [--x INPUT] [--y COLUMNS]");
    // Closes the bracket opened before --plot, so no group may come between the two. As one group
    // they would take 57 characters, which after an indent of 24 and a blank would end at column
    // 82.
    groups.emplace_back("[--log x|y|x,y]]");
  }
  return groups;
}

std::string UsageText(const char* name, std::span<const std::string> groups, std::size_t indent) {
  std::string text;
  const std::string start = std::string("Usage: soilohms ") + name;
  AppendGroups(text, start, groups, "", indent);
  return text;
}

std::string UsageText(const char* name, std::span<const char* const> groups, std::size_t indent) {
  // Made into strings so that the call below picks the overload above and does not call itself.
  const std::vector<std::string> words(groups.begin(), groups.end());
  return UsageText(name, words, indent);
}

void AppendOptionLine(std::string& text, const std::string& option, const std::string& help) {
  std::string start = "  " + option;
  // "  --units U" is padded from 11 characters to 20. An option too long for that keeps one blank
  // before its help, whose further lines still start after 20.
  start.resize(std::max(kHelpColumn, start.size() + 1), ' ');
  text += start;
  AppendWrapped(text, help, start.size(), kHelpColumn);
}

void WriteCommandHelp(const CommandHelp& help, OutputBuffer& out) {
  // The summary is not wrapped here; it has to fit on one line as given.
  std::string text = UsageLines(help) + "\n" + help.summary + "\n\n";
  for (const InputOption& input : help.inputs) {
    AppendInputLine(text, input);
    // Only the first input is followed by the layers, as they stand in for it alone.
    if (&input != help.inputs.data()) continue;
    for (const InputOption& layer : help.soilLayers)
      AppendOptionLine(text, OptionWithValue(layer.name, layer.metavar),
                       "in soil of two layers, in place of --" + std::string(input.name) + ": " +
                           layer.help + ", " + ValuesInWords(layer));
  }
  if (help.pairs.Declared())
    AppendOptionLine(text, "--pairs", PairsOptionHelp(help.inputs, help.pairs));
  AppendOptionLine(text, "--format F", FormatHelp());
  // These lines are written by hand beside the table kCommonOptions that the parser reads; an
  // option added to one needs adding to the other, and to UsageGroups.
  if (!help.inputs.empty()) {
    AppendOptionLine(text, "--units U", kUnitsHelp);
    AppendOptionLine(text, "--plot FILE", kPlotHelp);
    AppendOptionLine(text, "--x INPUT", kXHelp);
    AppendOptionLine(text, "--y COLUMNS", kYHelp);
    AppendOptionLine(text, "--log AXES", kLogHelp);
  }
  if (help.solve) AppendOptionLine(text, "--solve INPUT", kSolveHelp);
  AppendOptionLine(text, "--help", kHelpHelp);
  text += "\n";
  AppendMethods(text, help.methods);
  if (help.layeredMethod != nullptr) {
    // The number of options is fixed in these words, so it must match the count in soilLayers.
    AppendParagraph(text,
                    "In soil of two layers the results are worked out by the layered "
                    "method, and its three options take the place of the resistivity "
                    "in the columns:");
    std::string formula = help.layeredMethod->formula;
    // Turns the formula's line breaks into blanks, so that it wraps as one paragraph. The search
    // may resume at the same place, which now holds a blank.
    for (std::size_t at = 0; (at = formula.find('\n', at)) != std::string::npos;) formula[at] = ' ';
    AppendParagraph(text, formula);
    text += "\n";
  }
  // Null notes count as empty. Each newline ends a paragraph and a blank line follows it, so
  // "a\nb" gives two paragraphs.
  for (std::string_view notes = help.notes != nullptr ? help.notes : ""; !notes.empty();) {
    const std::size_t end = std::min(notes.find('\n'), notes.size());
    AppendParagraph(text, notes.substr(0, end));
    text += "\n";
    notes.remove_prefix(std::min(end + 1, notes.size()));
  }
  if (help.target != nullptr) {
    AppendParagraph(text, help.target->help);
    text += "\n";
  }
  if (help.solve) {
    AppendParagraph(text, kSolveNote);
    text += "\n";
  }
  if (!help.inputs.empty()) {
    AppendParagraph(text, kValuesNote);
    text += "\n";
  }
  if (help.pairs.Declared()) {
    AppendParagraph(text, PairsParagraph(help.inputs, help.pairs));
    text += "\n";
  }
  AppendParagraph(text, kFormatsNote);
  std::vector<std::string> names;
  for (const Column& column : help.columns) names.emplace_back(column.name);
  text += "\n";
  AppendGroups(text, "Columns:", names, "");
  // The names are cleared first, since the same vector served the columns without --target.
  if (!help.targetColumns.empty()) {
    names.clear();
    for (const Column& column : help.targetColumns) names.emplace_back(column.name);
    AppendGroups(text, "With --target:", names, "");
  }
  // The example must be a string, "" for none, as its length is read without a test for null.
  if (std::strlen(help.example) > 0) {
    text += "\nExample:\n";
    // Lines that go on end in a backslash, so a wrapped example can be pasted into a shell as one
    // command.
    AppendGroups(text, std::string("  soilohms ") + help.name, OptionGroups(help.example), " \\");
  }
  out.Append(text);
}

void AppendOptionLines(std::string& text, std::span<const InputOption> inputs,
                       const char* plotHelp) {
  for (const InputOption& input : inputs) AppendInputLine(text, input);
  // The same three options that CommonOptions gives a form without a sweep; keep both in step.
  AppendOptionLine(text, "--format F", FormatHelp());
  AppendOptionLine(text, "--plot FILE", plotHelp);
  AppendOptionLine(text, "--help", kHelpHelp);
}
