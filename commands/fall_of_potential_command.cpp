// soilohms fall-of-potential: an earth electrode's resistance from the readings of a
// fall-of-potential traverse, by the 61.8 % rule and by Tagg's slope method.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "commands/command_list.h"
#include "commands/engine/command_help.h"
#include "commands/engine/command_line.h"
#include "commands/engine/command_output.h"
#include "commands/engine/list_option.h"
#include "commands/engine/plot_output.h"
#include "commands/engine/quantity.h"
#include "commands/engine/readings_csv.h"
#include "commands/engine/readings_given.h"
#include "commands/engine/refusal.h"
#include "commands/engine/row_writer.h"
#include "commands/fall_of_potential_chart.h"
#include "commands/fall_of_potential_warnings.h"
#include "commands/traverse_findings.h"
#include "formulas/checked_math.h"

namespace {

constexpr const char* kName = "fall-of-potential";

// The order is that of the cells in WriteFindings, which are matched to these columns by position:
// a column added or moved here needs the same change there.
constexpr Column kColumns[] = {
    {"current_distance_m", ColumnType::kNumber, 0, 1},
    {"readings", ColumnType::kNumber, 0, 0},
    {"rule_ohm", ColumnType::kNumber, 0, 3},
    {"slope_ohm", ColumnType::kNumber, 0, 3},
    {"mu", ColumnType::kNumber, 6, 3},
    {"probe_ratio", ColumnType::kNumber, 0, 4},
    {"plateau_pct", ColumnType::kNumber, 0, 1},
};

// The traverse's options, read by the command itself once it knows which were given.
enum TraverseSlot { kCurrentDistance, kDistance, kResistance, kReadings };

// The order must follow TraverseSlot, whose values index parsed.given and parsed.texts: kReadings
// is 3, so "readings" has to stay the fourth entry. The same table feeds the parser, the help and
// FallOfPotentialOptions.
constexpr InputOption kOptions[] = {
    TextOption("current-distance", "C",
               "the current probe's distance from the electrode, in metres (or mm, cm, m, in, "
               "ft)"),
    TextOption("distance", "P",
               "the potential probe's distances, a list or a range, in metres (or mm, cm, m, in, "
               "ft)"),
    TextOption("resistance", "R",
               "the resistance read at each distance, in the same order, in ohms (or ohm)"),
    TextOption("readings", "FILE",
               "the readings as CSV in place of the two above (- for standard input), separated "
               "by commas or by semicolons (then with decimal commas); a header naming "
               "distance_m (or _mm, _cm, _in, _ft) or 'Distance (ft)', and resistance_ohm or "
               "'Resistance (ohm)'"),
};

constexpr const char* kPlotHelp =
    "also an SVG chart in FILE of the readings and the two answers; - draws it here in "
    "braille dots instead of the row";

// The usage, as --help and the manual give it; its further lines go on under the name.
constexpr std::size_t kUnderName = 15;
// Serves both the help text and the synopsis of kFallOfPotentialCommand at the end.
constexpr const char* kUsage[] = {
    "--current-distance C",
    "{--distance P --resistance R | --readings FILE}",
    kFormatUsage,
    "[--plot FILE|-]",
};

constexpr const char* kSummary =
    "An earth electrode's resistance from a fall-of-potential test: current flows\n"
    "between the electrode and a probe C away, and a potential probe is read at\n"
    "distances P between them. The 61.8 % rule takes the reading at 0.618 C. Tagg's\n"
    "slope method takes mu = (R3 - R2) / (R2 - R1) from the readings at 0.2 C, 0.4 C\n"
    "and 0.6 C, and the reading at the P/C that mu gives for a hemisphere whose\n"
    "centre lies behind the traverse's origin (mu from 0.40 to 1.59). The spread of\n"
    "the readings from 0.5 C to 0.7 C tells whether they level off; warnings say how\n"
    "far to move a current probe that is too close.";

// These names are typed by hand, not taken from kColumns, so a renamed column has to be changed in
// both.
constexpr const char* kColumnsNote =
    "Columns: current_distance_m readings rule_ohm slope_ohm mu probe_ratio\n"
    "plateau_pct; a figure the readings cannot give is empty, and a warning says\n"
    "why.";

// The option lines come from kOptions, so a new option appears by itself; the summary, the columns
// note and the example are fixed text. The example's range 10:90:10 makes nine distances and needs
// its nine resistances.
std::string TraverseHelp() {
  std::string text = UsageText(kName, kUsage, kUnderName) + "\n";
  text += std::string(kSummary) + "\n\n";
  AppendOptionLines(text, kOptions, kPlotHelp);
  text += "\n" + std::string(kColumnsNote) +
          "\n\nExample:\n"
          "  soilohms fall-of-potential --current-distance 100 --distance 10:90:10 \\\n"
          "    --resistance 4.24,4.52,4.69,4.80,4.91,5.03,5.19,5.47,6.29\n";
  return text;
}

// The options that name what is needed: all of them there, and not both forms of readings.
bool CheckGiven(const ParsedCommandLine& parsed, std::string* problem) {
  // Looks at whether the option was given, not at its value: a missing option is reported before a
  // malformed value elsewhere is noticed.
  if (!parsed.given[kCurrentDistance])
    return Refuse(problem,
                  "--current-distance is missing: the current probe's distance from the "
                  "electrode, as --current-distance 100 or 330ft");
  // The slots tell the shared check which options form the pair and which one names the file; the
  // last string is the example it quotes when one is missing.
  return CheckReadingsGiven(
      kOptions, {kDistance, kResistance, kReadings, "--distance 10,20,30 --resistance 7.4,8.9,9.5"},
      parsed, problem);
}

// Reads the command line without judging the values. With sweep off, options such as --units and
// --x are unknown here. A request for help skips CheckGiven, so --help works with nothing else
// given. On false, *problem holds the message to report.
bool ParseTraverseOptions(int argc, char** argv, ParsedCommandLine* parsed, std::string* problem) {
  return ParseCommandLine(kName, kOptions, argc, argv, parsed, problem, {.sweep = false}) &&
         (parsed->help || CheckGiven(*parsed, problem));
}

// C in metres, and the unit it was typed in when that is feet or inches.
bool ReadCurrentDistance(const char* text, TraverseFindings* findings, std::string* problem) {
  // Read as a list although one value is wanted, so that "50,100" gets the message below, which
  // says that one distance is expected.
  std::vector<double> values;
  std::string unit;
  if (!ReadListOption("current-distance", text, Quantity::kMetres, &values, problem, &unit))
    return false;
  // Written as !(x > 0) so that a NaN is refused along with zero and negative values.
  if (values.size() != 1 || !(values[0] > 0))
    return Refuse(problem, "--current-distance '" + std::string(text) +
                               "': one distance above zero, the current probe's");
  findings->currentDistance = values[0];
  // multiply / divide is the unit's length in metres: 0.3048 for a foot, so 100ft is held as 30.48
  // and can be shown as 100 ft again. A unit without a symbol, or none typed, leaves
  // findings->shown as it was. The null check has to come first, as the symbol is then stored for
  // display.
  for (const Unit& typed : UnitsOf(Quantity::kMetres))
    if (typed.symbol != nullptr && unit == typed.suffix)
      findings->shown = {typed.symbol, typed.multiply / typed.divide};
  return true;
}

// Fills distances and resistances from the one form that was given. It relies on CheckGiven having
// refused a mix of both forms and half a pair: when there is no file, both list texts are there.
// The && stops at the first list that fails, so *problem keeps that list's message.
bool ReadPairs(const ParsedCommandLine& parsed, TraverseFindings* findings, std::string* problem) {
  const char* const path = parsed.texts[kReadings];
  if (path == nullptr)
    return ReadListOption("distance", parsed.texts[kDistance], Quantity::kMetres,
                          &findings->distances, problem) &&
           ReadListOption("resistance", parsed.texts[kResistance], Quantity::kOhms,
                          &findings->resistances, problem);
  return ReadReadingsFile(path, "distance", &findings->distances, &findings->resistances, problem);
}

// What makes the readings no traverse: unequal counts, fewer than three, a distance not
// between the electrode and the current probe, a resistance not above zero, two readings
// at one distance.
std::string TraverseProblem(const TraverseFindings& findings) {
  // Returns the text of the first fault found, or an empty string for a usable traverse. The order
  // matters: the counts are compared first because the loop below indexes the resistances by the
  // number of distances.
  const std::vector<double>& d = findings.distances;
  const std::vector<double>& r = findings.resistances;
  if (d.size() != r.size())
    return std::to_string(d.size()) + " distances and " + std::to_string(r.size()) +
           " resistances: give one resistance for each distance";
  if (d.size() < 3)
    return std::string("the methods need at least three readings; there ") +
           (d.size() == 1 ? "is " : "are ") + std::to_string(d.size());
  // Distances in the messages go through ShownDistance, so someone who typed feet is answered in
  // feet.
  const std::string current = ShownDistance(findings, findings.currentDistance);
  for (std::size_t i = 0; i < d.size(); ++i) {
    const std::string reading = "reading " + std::to_string(i + 1) + ": ";
    // Both ends are excluded: with C at 100 m, a probe at 0 or at 100 is refused and one at 99
    // passes. The negated form refuses a NaN too.
    if (!(d[i] > 0 && d[i] < findings.currentDistance))
      return reading + "the potential probe at " + ShownDistance(findings, d[i]) +
             " is not between the electrode and the current probe at " + current;
    if (!(r[i] > 0)) return reading + "a resistance must be above zero";
    // Looks back at earlier readings only, so a pair is found once, with the lower number first:
    // 10,50,10 stops at i = 2, j = 0 and says "readings 1 and 3". Equality is exact; distances
    // that differ in the last digit count as two places.
    for (std::size_t j = 0; j < i; ++j)
      if (d[j] == d[i])
        return "readings " + std::to_string(j + 1) + " and " + std::to_string(i + 1) +
               " are both at " + ShownDistance(findings, d[i]) +
               ": give one reading at each distance";
  }
  return "";
}

// Puts the readings in order of rising distance while keeping each resistance with its distance.
// It sorts positions, not values: distances 90,10,50 give the order 1,2,0, and both lists are then
// rebuilt by it. TraverseProblem has refused equal distances, so there are no ties for std::sort
// to settle either way.
void SortByDistance(TraverseFindings* findings) {
  std::vector<std::size_t> order(findings->distances.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
    return findings->distances[i] < findings->distances[j];
  });
  // Built aside, because the positions in order refer to the lists as they were.
  std::vector<double> distances, resistances;
  for (const std::size_t i : order) {
    distances.push_back(findings->distances[i]);
    resistances.push_back(findings->resistances[i]);
  }
  findings->distances = std::move(distances);
  findings->resistances = std::move(resistances);
}

bool ReadTraverse(const ParsedCommandLine& parsed, TraverseFindings* findings,
                  std::string* problem) {
  // The current probe comes first: TraverseProblem compares the readings with it, and its unit is
  // the one the messages use.
  if (!ReadCurrentDistance(parsed.texts[kCurrentDistance], findings, problem) ||
      !ReadPairs(parsed, findings, problem))
    return false;
  if (const std::string unfit = TraverseProblem(*findings); !unfit.empty())
    return Refuse(problem, unfit);
  // Sorted only after the checks, so that "reading 3" in a message is the third one typed.
  SortByDistance(findings);
  return true;
}

// A missing value becomes a cell flagged as empty with "-" as its text; CSV leaves such a field
// blank and JSON writes null. Plain doubles convert to the optional, so figures that are always
// there take the same route.
RowCell Figure(std::optional<double> value) {
  return value ? RowCell{*value, {}, false} : RowCell{0, "-", true};
}

void WriteFindings(const TraverseFindings& findings, OutputFormat format, OutputBuffer& out) {
  RowWriter writer(format, kColumns, out);
  writer.WriteHeader();
  const FallOfPotential& found = findings.found;
  // In the order of kColumns, one cell for each column.
  const RowCell cells[] = {
      Figure(findings.currentDistance),
      Figure(static_cast<double>(findings.distances.size())),
      Figure(found.ruleOhm),
      Figure(found.slopeOhm),
      Figure(found.mu),
      Figure(found.probeRatio),
      Figure(found.plateauPct),
  };
  writer.WriteRow(cells, std::size(cells), {});
}

}  // namespace

std::span<const InputOption> FallOfPotentialOptions() {
  return kOptions;
}

// Runs the steps in a fixed order: options, help, readings, analysis, chart check, row, warnings,
// chart. What can be refused is refused before the row is written, so a script gets no row from a
// run whose input was rejected. Returns 0 on success, even with warnings; otherwise the status of
// the report or output step that failed, or the number of the arithmetic fault.
int RunFallOfPotentialCommand(int argc, char** argv, const CommandStreams& streams) {
  ParsedCommandLine parsed;
  std::string problem;
  if (!ParseTraverseOptions(argc, argv, &parsed, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  OutputBuffer out(streams.out);
  // Answered before any value is read, so a bad distance does not stand in the way of the help.
  if (parsed.help) {
    out.Append(TraverseHelp());
    return FinishOutput(out, kName, streams.err);
  }
  TraverseFindings findings;
  if (!ReadTraverse(parsed, &findings, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  // Collected now and printed after the row; nothing has been written yet if the analysis throws.
  std::vector<std::string> warnings;
  try {
    findings.found = AnalyseTraverse(findings.traverse());
    warnings = FallOfPotentialWarnings(findings);
  } catch (const ArithmeticFault& fault) {
    std::fprintf(streams.err, "soilohms fall-of-potential: %s (run-time error %d)\n",
                 ArithmeticFaultText(fault.fault), fault.fault);
    // The fault's number, already named in the message, is also the exit status.
    return fault.fault;
  }
  // The chart is made first, so that one that cannot be drawn is refused before the row.
  Chart chart;
  if (parsed.plot != nullptr) {
    chart = FallOfPotentialChart(findings);
    if (const std::string unplottable = CheckPlottable(chart); !unplottable.empty())
      return ReportPlotProblem(kName, unplottable, streams.err);
  }
  // With --plot - the chart takes the row's place on the output; with --plot FILE the row is
  // written as well.
  if (parsed.plot == nullptr || !PlotsHere(parsed.plot)) {
    WriteFindings(findings, parsed.format, out);
    // A row that could not be written ends the run here, with neither warnings nor a chart file.
    if (const int status = FinishOutput(out, kName, streams.err); status != 0) return status;
  }
  // Warnings go to the error stream, so they do not mix with a row that a script reads, and they
  // leave the status alone.
  for (const std::string& warning : warnings)
    std::fprintf(streams.err, "soilohms fall-of-potential: warning: %s\n", warning.c_str());
  // The chart comes last, and its outcome becomes the command's status.
  if (parsed.plot != nullptr)
    return WritePlot(chart, parsed.plot, kName, streams.out, out, streams.err);
  return 0;
}

constexpr OwnCommand kFallOfPotentialCommand{.name = kName,
                                             .run = RunFallOfPotentialCommand,
                                             .options = FallOfPotentialOptions,
                                             .synopsis = kUsage};
