// soilohms survey: the soil of two layers that best fits the readings of a Wenner survey.
#include <getopt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "commands/command_help.h"
#include "commands/command_line.h"
#include "commands/command_list.h"
#include "commands/command_output.h"
#include "commands/list_option.h"
#include "commands/plot_output.h"
#include "commands/readings_csv.h"
#include "commands/row_writer.h"
#include "commands/survey_readings.h"
#include "commands/sweep_chart.h"
#include "commands/whole_file.h"
#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/wenner.h"
#include "formulas/wenner_two_layer.h"

namespace {

constexpr const char* kName = "survey";
constexpr std::size_t kMostReadingsBytes = 16 << 20;

constexpr Column kFitColumns[] = {
    {"upper_resistivity_ohm_m", ColumnType::kNumber, 0, 1},
    {"lower_resistivity_ohm_m", ColumnType::kNumber, 0, 1},
    {"layer_depth_m", ColumnType::kNumber, 0, 2},
    {"k", ColumnType::kNumber, 6, 3},
    {"rms_error_pct", ColumnType::kNumber, 0, 2},
    {"readings", ColumnType::kNumber, 0, 0},
};

constexpr Column kResidualColumns[] = {
    {"spacing_m", ColumnType::kNumber, 0, 2},      {"resistance_ohm", ColumnType::kNumber, 0, 3},
    {"apparent_ohm_m", ColumnType::kNumber, 0, 1}, {"fitted_ohm_m", ColumnType::kNumber, 0, 1},
    {"residual_pct", ColumnType::kNumber, 0, 2},
};

constexpr const char* kUniformWarning =
    "warning: the readings show no second layer within their scatter; the soil is taken as "
    "uniform";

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
     "the pin spacings, a list or a range, in metres (or mm, cm, m, in, ft)"},
    {"resistance", "R", kResistance,
     "the resistance read at each spacing, in the same order, in ohms (or ohm)"},
    {"readings", "FILE", kReadings,
     "the readings as CSV in place of the two above (- for standard input), separated "
     "by commas or by semicolons (then with decimal commas); a header naming spacing_m "
     "(or _mm, _cm, _in, _ft) or 'Spacing (ft)', and resistance_ohm or 'Resistance (ohm)'"},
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
    "The soil of two layers that best fits the readings of a Wenner survey: resistivity P1\n"
    "down to depth H, P2 below. Each reading gives an apparent resistivity; the fit is the\n"
    "least squares of their logarithms against Sunde's series for two layers, from several\n"
    "starting points. Readings that show no second layer give a uniform soil, and a warning.";

constexpr const char* kColumnsNote =
    "Columns: upper_resistivity_ohm_m lower_resistivity_ohm_m layer_depth_m k rms_error_pct\n"
    "readings; with --residuals: spacing_m resistance_ohm apparent_ohm_m fitted_ohm_m\n"
    "residual_pct. The three soil columns are named as the options of rods and radials\n"
    "that take them: --upper-resistivity, --lower-resistivity, --layer-depth.";

std::string SurveyHelp() {
  std::string text =
      "Usage: soilohms survey {--spacing A --resistance R | --readings FILE} [--pin-depth B]\n"
      "                       [--residuals] [--format table|csv|json] [--plot FILE|-]\n\n";
  text += std::string(kSummary) + "\n\n";
  for (const SurveyOption& o : kSurveyOptions) {
    std::string flag = std::string("--").append(o.name);
    if (o.metavar) flag.append(" ").append(o.metavar);
    AppendOptionLine(text, flag, o.help);
  }
  text += "\n" + std::string(kColumnsNote) +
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

bool ParseSurveyOptions(int argc, char** argv, SurveyOptions* options, std::string* problem) {
  opterr = 0;
  optind = 0;
  bool formatGiven = false;
  for (;;) {
    const int found = getopt_long(argc, argv, "+:h", kOptions.data(), nullptr);
    if (found == -1) break;
    switch (found) {
      case '?':
        return Refuse(problem, OptionProblem(kName, kOptions.data(), argv[optind - 1]));
      case ':':
        return Refuse(problem, MissingValue());
      case kSpacing:
        if (!Once(options->spacing, "spacing", problem)) return false;
        break;
      case kResistance:
        if (!Once(options->resistance, "resistance", problem)) return false;
        break;
      case kReadings:
        if (!Once(options->readings, "readings", problem)) return false;
        break;
      case kPinDepth:
        if (!Once(options->pinDepth, "pin-depth", problem)) return false;
        break;
      case kPlot:
        if (*optarg == '\0') return Refuse(problem, kPlotNeedsValue);
        if (!Once(options->plot, "plot", problem)) return false;
        break;
      case kResiduals:
        options->residuals = true;
        break;
      case kFormat:
        if (formatGiven) return Refuse(problem, "--format given twice");
        formatGiven = true;
        if (!ParseFormat(optarg, &options->format))
          return Refuse(problem, "--format '" + std::string(optarg) +
                                     "': not a format; try table, csv or json");
        break;
      case 'h':
      case kHelp:
        options->help = true;
        return true;
      default:
        break;
    }
  }
  if (optind < argc)
    return Refuse(problem, "unexpected argument '" + std::string(argv[optind]) +
                               "'; try 'soilohms survey --help'");
  if (options->readings != nullptr &&
      (options->spacing != nullptr || options->resistance != nullptr))
    return Refuse(problem, "--readings and --spacing or --resistance cannot be given together");
  if (options->readings == nullptr &&
      (options->spacing == nullptr || options->resistance == nullptr))
    return Refuse(problem, std::string("--") +
                               (options->spacing == nullptr ? "spacing" : "resistance") +
                               " is missing; give the readings as --spacing 1,2,4,8 --resistance "
                               "9.1,5.2,3.4,2.0, or as a CSV file with --readings FILE");
  return true;
}

bool ReadReadings(const SurveyOptions& options, SurveyReadings* readings, double* pinDepth,
                  std::string* problem) {
  if (options.readings != nullptr) {
    std::string text;
    if (const int error = ReadWholeFile(options.readings, kMostReadingsBytes, &text); error != 0)
      return Refuse(problem, "--readings '" + std::string(options.readings) +
                                 "': cannot read it: " + std::strerror(error));
    if (!ParseReadingsCsv(text, "spacing", &readings->spacings, &readings->resistances, problem))
      return Refuse(problem, "--readings '" + std::string(options.readings) + "': " + *problem);
  } else if (!ReadListOption("spacing", options.spacing, Quantity::kMetres, &readings->spacings,
                             problem) ||
             !ReadListOption("resistance", options.resistance, Quantity::kOhms,
                             &readings->resistances, problem)) {
    return false;
  }
  if (options.pinDepth != nullptr) {
    std::vector<double> depth;
    if (!ReadListOption("pin-depth", options.pinDepth, Quantity::kMetres, &depth, problem))
      return false;
    if (depth.size() != 1 || !(depth[0] >= 0))
      return Refuse(problem, "--pin-depth '" + std::string(options.pinDepth) +
                                 "': one depth of zero or more, for every reading");
    *pinDepth = depth[0];
  }
  if (const std::string unfit = ReadingsProblem(*readings); !unfit.empty())
    return Refuse(problem, unfit);
  return true;
}

RowCell Number(double value) {
  return {value, {}, false};
}

void WriteFit(const SurveyFit& fit, OutputFormat format, OutputBuffer& out) {
  RowWriter writer(format, kFitColumns, out);
  writer.WriteHeader();
  RowCell cells[std::size(kFitColumns)] = {
      Number(fit.soil.upper),
      Number(fit.soil.lower),
      {fit.soil.depth, fit.uniform ? "-" : "", fit.uniform},  // a uniform soil has no boundary
      Number(fit.uniform ? 0.0 : ReflectionFactor(fit.soil)),
      Number(fit.rmsErrorPct),
      Number(static_cast<double>(fit.readings)),
  };
  writer.WriteRow(cells, std::size(cells), {});
}

void WriteResiduals(const SurveyReadings& readings, const std::vector<double>& apparent,
                    const SurveyFit& fit, OutputFormat format, OutputBuffer& out) {
  RowWriter writer(format, kResidualColumns, out);
  writer.WriteHeader();
  for (std::size_t i = 0; i < apparent.size() && out.error() == 0; ++i) {
    const double fitted = TwoLayerApparentResistivity(fit.soil, readings.spacings[i]);
    const RowCell cells[] = {Number(readings.spacings[i]), Number(readings.resistances[i]),
                             Number(apparent[i]), Number(fitted),
                             Number(100 * (apparent[i] - fitted) / fitted)};
    writer.WriteRow(cells, std::size(cells), {});
  }
}

// The readings as marks and the fitted curve as a line, both axes logarithmic: the way a
// Wenner curve is read.
Chart SurveyChart(const SurveyReadings& readings, const std::vector<double>& apparent,
                  const SurveyFit& fit) {
  Chart chart;
  const std::string readingsCount = " (" + std::to_string(fit.readings) + " readings)";
  chart.title = fit.uniform ? "soilohms survey: uniform soil of " + ChartFigure(fit.soil.upper) +
                                  " Ω·m" + readingsCount
                            : "soilohms survey: " + ChartFigure(fit.soil.upper) + " Ω·m down to " +
                                  ChartFigure(fit.soil.depth) + " m, " +
                                  ChartFigure(fit.soil.lower) + " Ω·m below" + readingsCount;
  chart.xLabel = "Pin spacing (m)";
  chart.yLabel = "Apparent resistivity (Ω·m)";
  chart.logX = chart.logY = true;
  PlotSeries marks{"Readings", {}, false, -1, true};
  double low = readings.spacings[0], high = low;
  for (std::size_t i = 0; i < apparent.size(); ++i) {
    marks.points.push_back({readings.spacings[i], apparent[i]});
    low = std::min(low, readings.spacings[i]);
    high = std::max(high, readings.spacings[i]);
  }
  PlotSeries curve{fit.uniform ? "Uniform soil" : "Two layers fitted", {}};
  constexpr int kCurvePoints = 200;
  for (int i = 0; i <= kCurvePoints; ++i) {
    const double spacing = low * elementary::pow(high / low, static_cast<double>(i) / kCurvePoints);
    curve.points.push_back({spacing, TwoLayerApparentResistivity(fit.soil, spacing)});
  }
  chart.series.push_back(std::move(marks));
  chart.series.push_back(std::move(curve));
  return chart;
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
  std::vector<double> apparent;
  SurveyFit fit;
  try {
    for (std::size_t i = 0; i < readings.spacings.size(); ++i)
      apparent.push_back(
          WennerReadingResistivity(readings.spacings[i], readings.resistances[i], pinDepth));
    fit = FitTwoLayerSurvey(readings.spacings, apparent);
  } catch (const ArithmeticFault& fault) {
    std::fprintf(streams.err, "soilohms survey: no fit: %s (run-time error %d)\n",
                 ArithmeticFaultText(fault.fault), fault.fault);
    return fault.fault;
  }
  // The chart is made first, so that one that cannot be drawn is refused before any row.
  Chart chart;
  if (options.plot != nullptr) {
    chart = SurveyChart(readings, apparent, fit);
    if (const std::string unplottable = CheckPlottable(chart); !unplottable.empty())
      return ReportPlotProblem(kName, unplottable, streams.err);
  }
  const bool chartHere = options.plot != nullptr && PlotsHere(options.plot);
  if (!chartHere) {
    if (options.residuals)
      WriteResiduals(readings, apparent, fit, options.format, out);
    else
      WriteFit(fit, options.format, out);
    if (const int status = FinishOutput(out, kName, streams.err); status != 0) return status;
  }
  if (fit.uniform) std::fprintf(streams.err, "soilohms survey: %s\n", kUniformWarning);
  if (options.plot != nullptr)
    return WritePlot(chart, options.plot, kName, streams.out, out, streams.err);
  return 0;
}
