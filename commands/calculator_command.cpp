// One row per case of the sweep: the inputs, the results as far as the arithmetic got (or
// the answer to --target), and at the end one message for each kind of fault and warning
// the rows met.
#include "commands/calculator_command.h"

#include <cstdint>
#include <optional>
#include <string>

#include "commands/calculator_options.h"
#include "commands/command_help.h"
#include "commands/command_line.h"
#include "commands/command_output.h"
#include "commands/plot_output.h"
#include "commands/shown_inputs.h"
#include "commands/soil_form.h"
#include "commands/sweep.h"
#include "commands/sweep_chart.h"
#include "commands/target_search.h"
#include "formulas/checked_math.h"

namespace {

constexpr int kKnownFaults[] = {kDivisionByZero, kOutOfRange, kInvalidOperation};
constexpr int kFaultKinds = 4;  // the three, and any other

int FaultKind(int fault) {
  for (int kind = 0; kind < 3; ++kind)
    if (kKnownFaults[kind] == fault) return kind;
  return 3;
}

std::string FaultText(int fault) {
  return "error " + std::to_string(fault) + ": " + ArithmeticFaultText(fault);
}

// How many rows met each fault and each warning, and the first fault met.
struct Tally {
  std::uint64_t rows = 0;
  int firstFault = 0;
  int faults[kFaultKinds] = {};
  std::uint64_t faultRows[kFaultKinds] = {};
  std::uint64_t warningRows[kMostWarnings] = {};
  std::uint64_t unreachedRows = 0;
  std::string firstUnreached;  // the message for the first target not reached

  void Count(int fault, unsigned warnings) {
    ++rows;
    if (fault != 0) {
      if (firstFault == 0) firstFault = fault;
      faults[FaultKind(fault)] = fault;
      ++faultRows[FaultKind(fault)];
    }
    for (int i = 0; warnings != 0; ++i, warnings >>= 1)
      if (warnings & 1u) ++warningRows[i];
  }
};

class CaseWriter {
 public:
  // The rows go to `out` in `format`, their inputs shown as `shown` says.
  CaseWriter(const CalculatorCommand& command, const CalculatorOptions& options,
             const RowLayout& layout, const ShownInputs& shown, OutputFormat format,
             OutputBuffer& out)
      : command_(command),
        methodSlot_(options.methodSlot()),
        targetSlot_(options.targetSlot()),
        layout_(layout),
        shown_(shown),
        inputCount_(layout_.inputCount),
        columnCount_(layout_.columnCount),
        writer_(format, {layout_.columns, columnCount_}, out) {
    for (int kind = 0; kind < 3; ++kind) faultTexts_[kind] = FaultText(kKnownFaults[kind]);
  }

  // The rows go to the chart instead, their inputs shown as `shown` says.
  void To(SweepChart* chart, const ShownInputs* shown) {
    chart_ = chart;
    chartShown_ = shown;
  }
  void WriteHeader() {
    if (chart_ == nullptr) writer_.WriteHeader();
  }

  void WriteCase(const double* inputs, const double* written, Tally& tally) {
    RowOutcome outcome;
    int fault = 0;
    bool reached = true;
    double least = 0;
    const Method& method = MethodOf(inputs);
    try {
      if (layout_.target)
        reached = SearchTarget(*command_.target, method.compute, inputs, inputs[targetSlot_],
                               &outcome, &least);
      else
        method.compute(inputs, &outcome);
    } catch (const ArithmeticFault& arithmetic) {
      fault = arithmetic.fault;
    }
    RowCell cells[kMostInputs + kMostResults];
    for (std::size_t i = 0; i < inputCount_; ++i)
      if (layout_.slots[i] == methodSlot_) cells[i].text = method.name;
    (chart_ != nullptr ? *chartShown_ : shown_).FillCells(layout_, inputs, written, cells);
    for (int j = 0; j < outcome.produced; ++j)
      cells[inputCount_ + static_cast<std::size_t>(j)].number = outcome.results[j];
    for (std::size_t j = inputCount_ + static_cast<std::size_t>(outcome.produced); j < columnCount_;
         ++j)
      cells[j] = {0, "-", true};  // a result that does not apply: fewer than one
    std::size_t present = columnCount_;
    std::string_view text;
    if (fault != 0) {
      present = inputCount_ + static_cast<std::size_t>(outcome.produced);
      text = FaultTextOf(fault);
    } else if (!reached) {
      present = inputCount_;
      unreachedText_ = UnreachedText(*command_.target, least);
      text = unreachedText_;
      if (tally.unreachedRows++ == 0)
        tally.firstUnreached = UnreachedMessage(*command_.target, inputs[targetSlot_], least);
    }
    if (chart_ != nullptr)
      chart_->AddRow({cells, columnCount_}, present);
    else
      writer_.WriteRow({cells, columnCount_}, present, text);
    tally.Count(fault, outcome.warnings);
  }

 private:
  const std::string& FaultTextOf(int fault) {
    const int kind = FaultKind(fault);
    if (kind == 3) faultTexts_[kind] = FaultText(fault);
    return faultTexts_[kind];
  }

  const Method& MethodOf(const double* inputs) const {
    if (methodSlot_ < 0) return command_.methods[0];
    return command_.methods[static_cast<std::size_t>(inputs[methodSlot_])];
  }

  const CalculatorCommand& command_;
  int methodSlot_, targetSlot_;
  RowLayout layout_;
  const ShownInputs& shown_;
  std::size_t inputCount_, columnCount_;
  std::string faultTexts_[kFaultKinds];
  std::string unreachedText_;
  RowWriter writer_;
  SweepChart* chart_ = nullptr;
  const ShownInputs* chartShown_ = nullptr;
};

// The layered variant's options in place of the soil resistivity: those its inputs have
// before the first one they share with the command.
std::span<const InputOption> SoilLayersOf(const CalculatorCommand& command) {
  if (command.layered == nullptr) return {};
  const std::span<const InputOption> layered = command.layered->inputs;
  std::size_t count = 0;
  while (count < layered.size() && std::string_view(layered[count].name) != command.inputs[1].name)
    ++count;
  return layered.first(count);
}

// Every case of the sweep, while the output takes them.
void WriteCases(CaseWriter& writer, Sweep& sweep, Tally& tally, const OutputBuffer& out) {
  double inputs[kMostInputs] = {};
  double written[kMostInputs] = {};
  sweep.Start(inputs, written);
  do {
    writer.WriteCase(inputs, written, tally);
  } while (out.error() == 0 && sweep.Next(inputs, written));
}

// " 2 of 16 rows" for a sweep, "" for a single case.
std::string RowsPart(std::uint64_t rows, const Tally& tally, bool single) {
  if (single) return "";
  std::string text = " ";  // appended piece by piece: GCC 12 at -O3 misjudges "a" + string
  text += std::to_string(rows);
  text += " of ";
  text += std::to_string(tally.rows);
  text += " rows";
  return text;
}

// One line for each kind of fault and of warning the rows met.
void ReportTally(const CalculatorCommand& command, const Tally& tally, bool single,
                 std::FILE* err) {
  for (int kind = 0; kind < kFaultKinds; ++kind) {
    if (tally.faultRows[kind] == 0) continue;
    const int fault = tally.faults[kind];
    const std::string rows = RowsPart(tally.faultRows[kind], tally, single);
    std::fprintf(err, "soilohms %s:%s%s %s (run-time error %d)\n", command.name, rows.c_str(),
                 single ? "" : " not worked out:", ArithmeticFaultText(fault), fault);
  }
  if (tally.unreachedRows > 0) {
    const std::string rows = RowsPart(tally.unreachedRows, tally, single);
    if (single)
      std::fprintf(err, "soilohms %s: %s\n", command.name, tally.firstUnreached.c_str());
    else
      std::fprintf(err, "soilohms %s:%s: the target cannot be reached %s\n", command.name,
                   rows.c_str(), command.target->range);
  }
  for (std::size_t i = 0; i < command.warnings.size(); ++i) {
    if (tally.warningRows[i] == 0) continue;
    const std::string rows = RowsPart(tally.warningRows[i], tally, single);
    std::fprintf(err, "soilohms %s: warning%s%s: %s\n", command.name, single ? "" : " for",
                 rows.c_str(), command.warnings[i]);
  }
}

}  // namespace

int RunCalculatorCommand(const CalculatorCommand& command, int argc, char** argv,
                         const CommandStreams& streams) {
  std::string problem;
  if (command.layered != nullptr) {
    switch (SoilFormOf(command, argc, argv, &problem)) {
      case SoilForm::kLayered:
        return RunCalculatorCommand(*command.layered, argc, argv, streams);
      case SoilForm::kBoth:
        return ReportBadUsage(command.name, problem, streams.err);
      case SoilForm::kUniform:
        break;
    }
  }
  const CalculatorOptions options(command);
  ParsedCommandLine parsed;
  if (!ParseCommandLine(command.name, options.all(), argc, argv, &parsed, &problem) ||
      !CheckTargetOptions(command, options, parsed, &problem))
    return ReportBadUsage(command.name, problem, streams.err);
  const bool target = IsGiven(parsed, options.targetSlot());
  OutputBuffer out(streams.out);
  const RowLayout layout =
      LayOutRow(command, options, IsGiven(parsed, options.methodSlot()), target);
  if (parsed.help) {
    // The columns without --method and with --target, whatever came before --help.
    const RowLayout plain = LayOutRow(command, options, false, false);
    const RowLayout targetLayout = LayOutRow(command, options, false, command.target != nullptr);
    const std::size_t targetColumns = command.target != nullptr ? targetLayout.columnCount : 0;
    WriteCommandHelp({command.name,
                      command.summary,
                      options.all(),
                      {plain.columns, plain.columnCount},
                      command.example,
                      command.methods,
                      command.target,
                      {targetLayout.columns, targetColumns},
                      SoilLayersOf(command),
                      command.layered != nullptr ? command.layered->methods.data() : nullptr},
                     out);
    return FinishOutput(out, command.name, streams.err);
  }
  Sweep sweep;
  for (int k = 0; k < parsed.orderCount; ++k)
    if (!target || parsed.order[k] != command.target->countInput)
      sweep.AddAxis(parsed.values[parsed.order[k]], parsed.order[k]);
  const ShownInputs typed(options.all(), parsed, true);
  const ShownInputs shown(options.all(), parsed, ShowsTypedUnits(parsed.units, parsed.format));
  const RowLayout rowLayout = shown.Apply(layout);
  CaseWriter writer(command, options, rowLayout, shown, parsed.format, out);
  Tally tally;
  // A chart is gathered first, so that one that cannot be drawn is refused before any row.
  std::optional<SweepChart> chart;
  if (parsed.plot != nullptr) {
    chart.emplace(command.name, options.all(), layout, typed, parsed);
    if (!chart->problem().empty())
      return ReportBadUsage(command.name, chart->problem(), streams.err);
    CaseWriter charted(command, options, layout, typed, parsed.format, out);
    charted.To(&*chart, &typed);
    Tally chartTally;
    WriteCases(charted, sweep, chartTally, out);
    if (const std::string unplottable = CheckPlottable(chart->chart()); !unplottable.empty())
      return ReportPlotProblem(command.name, unplottable, streams.err);
    if (PlotsHere(parsed.plot)) tally = chartTally;
  }
  if (!chart || !PlotsHere(parsed.plot)) {
    writer.WriteHeader();
    WriteCases(writer, sweep, tally, out);
  }
  if (const int status = FinishOutput(out, command.name, streams.err); status != 0) return status;
  ReportTally(command, tally, sweep.Single(), streams.err);
  if (chart) {
    const int status =
        WritePlot(chart->chart(), parsed.plot, command.name, streams.out, out, streams.err);
    if (status != 0) return status;
  }
  if (tally.firstFault == 0 && tally.unreachedRows > 0) return kStatusTargetUnreached;
  return tally.firstFault;
}
