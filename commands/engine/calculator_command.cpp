// Running a calculator command: its options read, its help, the chart gathered before any
// row, the rows, and the tally of what they met.
#include "commands/engine/calculator_command.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "commands/engine/calculator_options.h"
#include "commands/engine/case_writer.h"
#include "commands/engine/command_help.h"
#include "commands/engine/command_line.h"
#include "commands/engine/command_output.h"
#include "commands/engine/input_pairs.h"
#include "commands/engine/plot_output.h"
#include "commands/engine/row_tally.h"
#include "commands/engine/shown_inputs.h"
#include "commands/engine/soil_form.h"
#include "commands/engine/solve_options.h"
#include "commands/engine/sweep.h"
#include "commands/engine/sweep_chart.h"
#include "commands/engine/target_search.h"
#include "formulas/checked_math.h"

namespace {

// An axis for each input in the order of the command line, an input --pairs tied turning
// with the one before it; with --target, none for the count it finds, and none for the
// input --solve finds.
void AddAxes(const CalculatorCommand& command, const ParsedCommandLine& parsed, bool target,
             int solveSlot, Sweep& sweep) {
  for (int k = 0; k < parsed.orderCount; ++k) {
    const int slot = parsed.order[k];
    // A solveSlot below zero matches no slot, so nothing is left out for it. With inputs 0, 1 and
    // 2 and solveSlot 1, only 0 and 2 get axes.
    if ((target && slot == command.target->countInput) || slot == solveSlot) continue;
    // When AddTiedAxis returns false the input gets an axis of its own, and is swept against the
    // others instead of in step with the one before it.
    if (!parsed.tied[slot] || !sweep.AddTiedAxis(parsed.values[slot], slot))
      sweep.AddAxis(parsed.values[slot], slot);
  }
}

}  // namespace

CommandHelp CalculatorHelp(const CalculatorCommand& command, const CalculatorOptions& options) {
  // The values are matched to CommandHelp by position, so a member added or moved there must be
  // added or moved here too. The layered form's methods go in by address alone, null for a command
  // without that form.
  return {command.name,
          command.summary,
          options.all(),
          {},
          command.example,
          command.methods,
          command.target,
          {},
          SoilLayersOf(command),
          command.layered != nullptr ? command.layered->methods.data() : nullptr,
          nullptr,
          command.pairs,
          true};
}

int RunCalculatorCommand(const CalculatorCommand& command, int argc, char** argv,
                         const CommandStreams& streams) {
  std::string problem;
  // The form of the soil is settled before the options table is built, because each form is a
  // command with its own inputs. The layered one starts again from the same argv.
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
  SolveChoice solve;
  if (!ParseCommandLine(command.name, options.all(), argc, argv, &parsed, &problem,
                        {.pair = command.pairs}) ||
      (!parsed.help && (!CheckTargetOptions(command, options, parsed, &problem) ||
                        !ReadSolveChoice(command, options, parsed, &solve, &problem))))
    return ReportBadUsage(command.name, problem, streams.err);
  const bool targetGiven = IsGiven(parsed, options.targetSlot());
  // --target alone sets both flags. With --solve length only targetGiven is set, since the row
  // still shows the target but finds a length in place of a count.
  const bool target = targetGiven && solve.slot < 0;  // a count found for the target
  OutputBuffer out(streams.out);
  const RowLayout layout =
      LayOutRow(command, options, IsGiven(parsed, options.methodSlot()), targetGiven, solve.slot);
  if (parsed.help) {
    // The columns without --method and with --target, whatever came before --help.
    const RowLayout plain = LayOutRow(command, options, false, false);
    const RowLayout targetLayout = LayOutRow(command, options, false, command.target != nullptr);
    // For a command with no count to find, the second layout equals the plain one, so it is passed
    // on with no columns.
    const std::size_t targetColumns = command.target != nullptr ? targetLayout.columnCount : 0;
    CommandHelp help = CalculatorHelp(command, options);
    help.columns = {plain.columns, plain.columnCount};
    help.targetColumns = {targetLayout.columns, targetColumns};
    WriteCommandHelp(help, out);
    return FinishOutput(out, command.name, streams.err);
  }
  Sweep sweep;
  AddAxes(command, parsed, target, solve.slot, sweep);
  // The chart takes its values as typed whatever --units says, while the rows use shown, which
  // depends on --units and the format.
  const ShownInputs typed(options.all(), parsed, true);
  ShownInputs shown(options.all(), parsed, ShowsTypedUnits(parsed.units, parsed.format));
  std::optional<SolveSetting> solving;
  // The input to find has no axis, so its values reach the writer through this setting, which
  // points into parsed.
  if (solve.slot >= 0) {
    const auto slot = static_cast<std::size_t>(solve.slot);
    const bool whole = SolvesWhole(options.all()[slot], parsed.values[slot]);
    shown.ShowFound(solve.slot, whole);
    solving = SolveSetting{solve.slot, &parsed.values[slot], whole, solve.result};
  }
  const RowLayout rowLayout = shown.Apply(layout);
  CaseWriter writer(command, options, rowLayout, shown, parsed.format, out, nullptr,
                    solving ? &*solving : nullptr);
  Tally tally;
  // A chart is gathered first, so that one that cannot be drawn is refused before any row.
  std::optional<SweepChart> chart;
  if (parsed.plot != nullptr) {
    chart.emplace(command.name, options.all(), layout, typed, parsed);
    if (!chart->problem().empty())
      return ReportBadUsage(command.name, chart->problem(), streams.err);
    CaseWriter charted(command, options, layout, typed, parsed.format, out, &*chart);
    Tally chartTally;  // the tally reported when the chart is all there is
    // With the chart on standard output this is the only pass, so its tally is the one reported.
    // With a chart file the cases are worked again below for the rows, and this pass's tally is
    // dropped so that no fault or warning counts twice.
    WriteCases(charted, sweep, PlotsHere(parsed.plot) ? tally : chartTally, out);
    if (const std::string unplottable = CheckPlottable(chart->chart()); !unplottable.empty())
      return ReportPlotProblem(command.name, unplottable, streams.err);
  }
  if (!chart || !PlotsHere(parsed.plot)) {
    writer.WriteHeader();
    WriteCases(writer, sweep, tally, out);
  }
  // The rows are flushed before the note and the tally go to the error stream. If that fails,
  // neither is printed and no chart is written.
  if (const int status = FinishOutput(out, command.name, streams.err); status != 0) return status;
  if (const std::string note = PairsNote(options.all(), command.pairs, parsed); !note.empty())
    std::fprintf(streams.err, "soilohms %s: %s\n", command.name, note.c_str());
  ReportTally(command, tally, sweep.Single(), streams.err);
  if (chart) {
    const int status =
        WritePlot(chart->chart(), parsed.plot, command.name, streams.out, out, streams.err);
    if (status != 0) return status;
  }
  // An arithmetic fault outranks a missed target: with firstFault 3 and two unreached rows the
  // status is 3. Such rows decide the status only when no row faulted.
  if (tally.firstFault == 0 && (tally.unreachedRows > 0 || tally.notMonotoneRows > 0))
    return kStatusTargetUnreached;
  return tally.firstFault;
}
