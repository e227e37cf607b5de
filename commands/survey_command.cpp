// soilohms survey: the soil of two layers that best fits the readings of a Wenner survey.
#include <string>

#include "commands/command_list.h"
#include "commands/engine/command_help.h"
#include "commands/engine/command_line.h"
#include "commands/engine/command_output.h"
#include "commands/engine/plot_output.h"
#include "commands/engine/readings_given.h"
#include "commands/engine/refusal.h"
#include "commands/engine/row_writer.h"
#include "commands/survey_readings.h"
#include "commands/survey_report.h"
#include "formulas/checked_math.h"

namespace {

constexpr const char* kName = "survey";

// The readings' options, read by the command itself once it knows which were given.
enum SurveySlot { kSpacing, kResistance, kReadings, kPinDepth, kResiduals };

constexpr InputOption kOptions[] = {
    TextOption("spacing", "A",
               "the pin spacings, a list or a range, in metres (or mm, cm, m, in, ft); at most "
               "10000 readings"),
    TextOption("resistance", "R",
               "the resistance read at each spacing, in the same order, in ohms (or ohm)"),
    TextOption("readings", "FILE",
               "the readings as CSV in place of the two above (- for standard input), separated "
               "by commas or by semicolons (then with decimal commas); a header naming "
               "spacing_m (or _mm, _cm, _in, _ft) or 'Spacing (ft)', and resistance_ohm or "
               "'Resistance (ohm)'; up to 16 MiB"),
    TextOption("pin-depth", "B", "the depth the pins are driven to, in metres", "0"),
    FlagOption("residuals", "one row per reading, the fit beside it, for the fit"),
};

constexpr const char* kPlotHelp =
    "also an SVG chart in FILE of the readings and the fitted curve on logarithmic axes; - "
    "draws it here in braille dots instead of the rows";

// The usage, as --help and the manual give it.
constexpr const char* kUsage[] = {
    "{--spacing A --resistance R | --readings FILE}",
    "[--pin-depth B]",
    "[--residuals]",
    kFormatUsage,
    "[--plot FILE|-]",
};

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
  std::string text = UsageText(kName, kUsage) + "\n";
  text += std::string(kSummary) + "\n\n";
  AppendOptionLines(text, kOptions, kPlotHelp);
  text += "\n" + std::string(kChoiceNote) + "\n\n" + kColumnsNote +
          "\n\nExample:\n"
          "  soilohms survey --spacing 0.5,1,2,4,8,16 --resistance 98,45,17,5.2,2.0,0.93\n";
  return text;
}

bool ParseSurveyOptions(int argc, char** argv, ParsedCommandLine* parsed, std::string* problem) {
  return ParseCommandLine(kName, kOptions, argc, argv, parsed, problem, {.sweep = false}) &&
         (parsed->help || CheckReadingsGiven(kOptions,
                                             {kSpacing, kResistance, kReadings,
                                              "--spacing 1,2,4,8 --resistance 9.1,5.2,3.4,2.0"},
                                             *parsed, problem));
}

bool ReadReadings(const ParsedCommandLine& parsed, SurveyReadings* readings, double* pinDepth,
                  std::string* problem) {
  const char* const* texts = parsed.texts;
  if (texts[kReadings] != nullptr
          ? !ReadReadingsFile(texts[kReadings], readings, problem)
          : !ReadReadingLists(texts[kSpacing], texts[kResistance], readings, problem))
    return false;
  if (texts[kPinDepth] != nullptr && !ReadPinDepth(texts[kPinDepth], pinDepth, problem))
    return false;
  if (const std::string unfit = ReadingsProblem(*readings); !unfit.empty())
    return Refuse(problem, unfit);
  return true;
}

// The rows, or the chart in their place, then the remarks and the chart's file.
int Report(const ParsedCommandLine& parsed, const SurveyReadings& readings,
           const SurveyAnalysis& analysis, OutputBuffer& out, const CommandStreams& streams) {
  // The chart is checked first, so that one that cannot be drawn is refused before any row.
  if (parsed.plot != nullptr)
    if (const std::string unplottable = CheckPlottable(analysis.chart); !unplottable.empty())
      return ReportPlotProblem(kName, unplottable, streams.err);
  if (parsed.plot == nullptr || !PlotsHere(parsed.plot)) {
    if (parsed.given[kResiduals])
      WriteResiduals(readings, analysis, parsed.format, out);
    else
      WriteFit(analysis.fit, parsed.format, out);
    if (const int status = FinishOutput(out, kName, streams.err); status != 0) return status;
  }
  for (const std::string& remark : SurveyRemarks(analysis.fit))
    std::fprintf(streams.err, "soilohms survey: %s\n", remark.c_str());
  if (parsed.plot != nullptr)
    return WritePlot(analysis.chart, parsed.plot, kName, streams.out, out, streams.err);
  return 0;
}

}  // namespace

std::span<const InputOption> SurveyOptions() {
  return kOptions;
}

int RunSurveyCommand(int argc, char** argv, const CommandStreams& streams) {
  ParsedCommandLine parsed;
  std::string problem;
  if (!ParseSurveyOptions(argc, argv, &parsed, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  OutputBuffer out(streams.out);
  if (parsed.help) {
    out.Append(SurveyHelp());
    return FinishOutput(out, kName, streams.err);
  }
  SurveyReadings readings;
  double pinDepth = 0;
  if (!ReadReadings(parsed, &readings, &pinDepth, &problem))
    return ReportBadUsage(kName, problem, streams.err);
  SurveyAnalysis analysis;
  try {
    analysis =
        AnalyseSurvey(readings, pinDepth, {parsed.given[kResiduals], parsed.plot != nullptr});
  } catch (const ArithmeticFault& fault) {
    std::fprintf(streams.err, "soilohms survey: no fit: %s (run-time error %d)\n",
                 ArithmeticFaultText(fault.fault), fault.fault);
    return fault.fault;
  }
  return Report(parsed, readings, analysis, out, streams);
}

constexpr OwnCommand kSurveyCommand{
    .name = kName, .run = RunSurveyCommand, .options = SurveyOptions, .synopsis = kUsage};
