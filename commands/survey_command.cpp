// soilohms survey: the soil of two layers that best fits the readings of a Wenner survey.
#include <getopt.h>

#include <array>
#include <string>
#include <vector>

#include "commands/command_help.h"
#include "commands/command_line.h"
#include "commands/command_list.h"
#include "commands/command_output.h"
#include "commands/plot_output.h"
#include "commands/row_writer.h"
#include "commands/survey_readings.h"
#include "commands/survey_report.h"
#include "formulas/checked_math.h"

namespace {

constexpr const char* kName = "survey";
struct SurveyOptions {
  const char* spacing = nullptr;
  const char* resistance = nullptr;
  const char* readings = nullptr;
  const char* pinDepth = nullptr;
  const char* plot = nullptr;
  bool residuals = false;
  bool help = false;
  OutputFormat format = OutputFormat::kTable;
};

// Above the characters, which getopt_long gives for short options.
enum OptionId {
  kSpacing = 1000,
  kResistance,
  kReadings,
  kPinDepth,
  kResiduals,
  kFormat,
  kPlot,
  kHelp
};

// The options, for getopt_long and for --help alike.
struct SurveyOption {
  const char* name;
  const char* metavar;  // none: a flag
  OptionId id;
  const char* help;
};

constexpr SurveyOption kSurveyOptions[] = {
    {"spacing", "A", kSpacing,
     "the pin spacings, a list or a range, in metres (or mm, cm, m, in, ft); at most "
     "10000 readings"},
    {"resistance", "R", kResistance,
     "the resistance read at each spacing, in the same order, in ohms (or ohm)"},
    {"readings", "FILE", kReadings,
     "the readings as CSV in place of the two above (- for standard input), separated "
     "by commas or by semicolons (then with decimal commas); a header naming spacing_m "
     "(or _mm, _cm, _in, _ft) or 'Spacing (ft)', and resistance_ohm or 'Resistance (ohm)'; "
     "up to 16 MiB"},
    {"pin-depth", "B", kPinDepth, "the depth the pins are driven to, in metres; default 0"},
    {"residuals", nullptr, kResiduals, "one row per reading, the fit beside it, for the fit"},
    {"format", "F", kFormat, "table, csv or json (default table)"},
    {"plot", "FILE", kPlot,
     "also an SVG chart in FILE of the readings and the fitted curve on logarithmic axes; "
     "- draws it here in braille dots instead of the rows"},
    {"help", nullptr, kHelp, "show this help"},
};

constexpr auto kOptions = [] {
  std::array<option, std::size(kSurveyOptions) + 1> options{};
  for (std::size_t i = 0; i < std::size(kSurveyOptions); ++i)
    options[i] = {kSurveyOptions[i].name,
                  kSurveyOptions[i].metavar != nullptr ? required_argument : no_argument, nullptr,
                  kSurveyOptions[i].id};
  return options;
}();

constexpr const char* kSummary =
    "The soil of two layers that best fits the readings of a Wenner survey:\n"
    "resistivity P1 down to depth H, P2 below. Each reading gives an apparent\n"
    "resistivity; the fit is the least squares of their logarithms against Sunde's\n"
    "series for two layers, from several starting points.";

constexpr const char* kChoiceNote =
    "One soil or two layers. The readings are taken to scatter by 3 % rms (0.03 on\n"
    "the log scale). Two layers are reported when their fit lowers the sum of the\n"
    "squares of the log misfits from the uniform soil's S_u to S_2 by more than\n"
    "scatter would once in a hundred surveys: S_u - S_2 > 9.21 max(0.03^2, S_2 / v),\n"
    "v = n - 3 for n readings (1 for three or four). For three readings that is a\n"
    "steady rise or fall of more than about 14 %. Otherwise the soil is uniform, the\n"
    "geometric mean of the readings, and a warning says so. Readings that even the\n"
    "better fit misses by more than 15 % rms fit neither one soil nor two layers,\n"
    "and a warning says to check them. A fitted value at the edge of the search\n"
    "(P2 / P1 of 1e-6 or 1e6; H of a tenth of the closest spacing or three times the\n"
    "widest) is one the readings cannot tell, and a note says so.";

constexpr const char* kColumnsNote =
    "Columns: upper_resistivity_ohm_m lower_resistivity_ohm_m layer_depth_m k\n"
    "rms_error_pct readings; with --residuals: spacing_m resistance_ohm\n"
    "apparent_ohm_m fitted_ohm_m residual_pct, a table's spacings in feet or inches\n"
    "when typed so (spacing_ft). rms_error_pct is 100 sqrt((1/n) sum (ln fitted -\n"
    "ln apparent)^2) over the n readings, of the soil reported; residual_pct is\n"
    "100 (apparent - fitted) / fitted, above zero for a reading above the fit. The\n"
    "three soil columns are named as the options of rods and radials that take\n"
    "them: --upper-resistivity, --lower-resistivity, --layer-depth.";

std::string SurveyHelp() {
  std::string text =
      "Usage: soilohms survey {--spacing A --resistance R | --readings FILE}\n"
      "                       [--pin-depth B] [--residuals] [--format table|csv|json]\n"
      "                       [--plot FILE|-]\n\n";
  text += std::string(kSummary) + "\n\n";
  for (const SurveyOption& o : kSurveyOptions) {
    std::string flag = std::string("--").append(o.name);
    if (o.metavar) flag.append(" ").append(o.metavar);
    AppendOptionLine(text, flag, o.help);
  }
  text += "\n" + std::string(kChoiceNote) + "\n\n" + kColumnsNote +
          "\n\nExample:\n"
          "  soilohms survey --spacing 0.5,1,2,4,8,16 --resistance 98,45,17,5.2,2.0,0.93\n";
  return text;
}

bool Refuse(std::string* problem, std::string message) {
  *problem = std::move(message);
  return false;
}

bool Once(const char*& slot, const char* name, std::string* problem) {
  if (slot == nullptr) {
    slot = optarg;
    return true;
  }
  return Refuse(problem, std::string("--") + name + " given twice");
}

// For getopt_long's ':' at the option optopt.
std::string MissingValue() {
  if (optopt == kPlot) return kPlotNeedsValue;
  for (const SurveyOption& o : kSurveyOptions)
    if (o.id == optopt) return std::string("--") + o.name + " needs a value";
  return "an option needs a value";
}

// One option getopt_long found; false with the problem for a bad one.
bool TakeOption(int found, char** argv, SurveyOptions* options, bool* formatGiven,
                std::string* problem) {
  switch (found) {
    case '?':
      return Refuse(problem, OptionProblem(kName, kOptions.data(), argv[optind - 1]));
    case ':':
      return Refuse(problem, MissingValue());
    case kSpacing:
      return Once(options->spacing, "spacing", problem);
    case kResistance:
      return Once(options->resistance, "resistance", problem);
    case kReadings:
      return Once(options->readings, "readings", problem);
    case kPinDepth:
      return Once(options->pinDepth, "pin-depth", problem);
    case kPlot:
      if (*optarg == '\0') return Refuse(problem, kPlotNeedsValue);
      return Once(options->plot, "plot", problem);
    case kResiduals:
      options->residuals = true;
      return true;
    case kFormat:
      if (*formatGiven) return Refuse(problem, "--format given twice");
      *formatGiven = true;
      if (!ParseFormat(optarg, &options->format))
        return Refuse(problem, "--format '" + std::string(optarg) +
                                   "': not a format; try table, csv or json");
      return true;
    default:
      return true;
  }
}

// The readings given one way, not both.
bool CheckGiven(const SurveyOptions& options, std::string* problem) {
  if (options.readings != nullptr && (options.spacing != nullptr || options.resistance != nullptr))
    return Refuse(problem, "--readings and --spacing or --resistance cannot be given together");
  if (options.readings == nullptr && (options.spacing == nullptr || options.resistance == nullptr))
    return Refuse(problem, std::string("--") +
                               (options.spacing == nullptr ? "spacing" : "resistance") +
                               " is missing; give the readings as --spacing 1,2,4,8 --resistance "
                               "9.1,5.2,3.4,2.0, or as a CSV file with --readings FILE");
  return true;
}

bool ParseSurveyOptions(int argc, char** argv, SurveyOptions* options, std::string* problem) {
  opterr = 0;
  optind = 0;
  bool formatGiven = false;
  for (;;) {
    const int found = getopt_long(argc, argv, "+:h", kOptions.data(), nullptr);
    if (found == -1) break;
    if (found == 'h' || found == kHelp) {
      options->help = true;
      return true;
    }
    if (!TakeOption(found, argv, options, &formatGiven, problem)) return false;
  }
  if (optind < argc)
    return Refuse(problem, "unexpected argument '" + std::string(argv[optind]) +
                               "'; try 'soilohms survey --help'");
  return CheckGiven(*options, problem);
}

bool ReadReadings(const SurveyOptions& options, SurveyReadings* readings, double* pinDepth,
                  std::string* problem) {
  if (options.readings != nullptr
          ? !ReadReadingsFile(options.readings, readings, problem)
          : !ReadReadingLists(options.spacing, options.resistance, readings, problem))
    return false;
  if (options.pinDepth != nullptr && !ReadPinDepth(options.pinDepth, pinDepth, problem))
    return false;
  if (const std::string unfit = ReadingsProblem(*readings); !unfit.empty())
    return Refuse(problem, unfit);
  return true;
}

// The rows, or the chart in their place, then the remarks and the chart's file.
int Report(const SurveyOptions& options, const SurveyReadings& readings,
           const SurveyAnalysis& analysis, OutputBuffer& out, const CommandStreams& streams) {
  // The chart is checked first, so that one that cannot be drawn is refused before any row.
  if (options.plot != nullptr)
    if (const std::string unplottable = CheckPlottable(analysis.chart); !unplottable.empty())
      return ReportPlotProblem(kName, unplottable, streams.err);
  if (options.plot == nullptr || !PlotsHere(options.plot)) {
    if (options.residuals)
      WriteResiduals(readings, analysis, options.format, out);
    else
      WriteFit(analysis.fit, options.format, out);
    if (const int status = FinishOutput(out, kName, streams.err); status != 0) return status;
  }
  for (const std::string& remark : SurveyRemarks(analysis.fit))
    std::fprintf(streams.err, "soilohms survey: %s\n", remark.c_str());
  if (options.plot != nullptr)
    return WritePlot(analysis.chart, options.plot, kName, streams.out, out, streams.err);
  return 0;
}

}  // namespace

std::vector<std::string_view> SurveyOptionNames() {
  std::vector<std::string_view> names;
  for (const SurveyOption& o : kSurveyOptions) names.emplace_back(o.name);
  return names;
}

int RunSurveyCommand(int argc, char** argv, const CommandStreams& streams) {
  SurveyOptions options;
  std::string problem;
  if (!ParseSurveyOptions(argc, argv, &options, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  OutputBuffer out(streams.out);
  if (options.help) {
    out.Append(SurveyHelp());
    return FinishOutput(out, kName, streams.err);
  }
  SurveyReadings readings;
  double pinDepth = 0;
  if (!ReadReadings(options, &readings, &pinDepth, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  SurveyAnalysis analysis;
  try {
    analysis = AnalyseSurvey(readings, pinDepth, {options.residuals, options.plot != nullptr});
  } catch (const ArithmeticFault& fault) {
    std::fprintf(streams.err, "soilohms survey: no fit: %s (run-time error %d)\n",
                 ArithmeticFaultText(fault.fault), fault.fault);
    return fault.fault;
  }
  return Report(options, readings, analysis, out, streams);
}
