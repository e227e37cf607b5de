// The rows of a calculator command's sweep: each case worked out by its method (or its
// --target answered), its cells filled and written as a row, or fed to the chart.
#pragma once

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_description.h"
#include "commands/engine/row_tally.h"
#include "commands/engine/shown_inputs.h"
#include "commands/engine/solve_search.h"
#include "commands/engine/sweep.h"
#include "commands/engine/sweep_chart.h"
#include "commands/engine/target_search.h"
#include "formulas/checked_math.h"

static_assert(SweepCase::kSlots >= kMostInputs, "a sweep has a slot for every input");

class CaseWriter {
 public:
  // The rows go to `out` in `format`, or to `chart` when one is given, their inputs shown
  // as `shown` says; with `solve`, each finds the input it names.
  CaseWriter(const CalculatorCommand& command, const CalculatorOptions& options,
             const RowLayout& layout, const ShownInputs& shown, OutputFormat format,
             OutputBuffer& out, SweepChart* chart = nullptr, const SolveSetting* solve = nullptr)
      : command_(command),
        solve_(solve),
        methodSlot_(options.methodSlot()),
        targetSlot_(options.targetSlot()),
        layout_(layout),
        inputCount_(layout_.inputCount),
        columnCount_(layout_.columnCount),
        writer_(format, {layout_.columns, columnCount_}, out, inputCount_),
        chart_(chart),
        inputCells_(shown, layout_),
        methodCell_(CellOfSlot(layout_, methodSlot_)) {
    for (int kind = 0; kind < 3; ++kind) faultTexts_[kind] = FaultText(kKnownFaults[kind]);
    if (solve_ != nullptr)
      solveRange_ = SolveRangeText(options.all()[solve_->slot], *solve_->values);
  }

  void WriteHeader() { writer_.WriteHeader(); }

  void WriteCase(const SweepCase& current, Tally& tally) {
    if (solve_ != nullptr) return WriteSolvedCase(current, tally);
    const double* inputs = current.inputs;
    RowOutcome outcome;
    int fault = 0;
    bool reached = true;
    double least = 0;
    const Method& method = MethodOf(current);
    try {
      if (layout_.target)
        reached = SearchTarget(*command_.target, method.compute, inputs, inputs[targetSlot_],
                               &outcome, &least);
      else
        method.compute(inputs, &outcome);
    } catch (const ArithmeticFault& arithmetic) {
      fault = arithmetic.fault;
    }
    const std::size_t same = FillCells(current, method, outcome);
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
      chart_->AddRow({cells_, columnCount_}, present);
    else
      writer_.WriteRow({cells_, columnCount_}, present, text, same);
    tally.Count(fault, outcome.warnings);
  }

 private:
  // A case whose solved input is found first; the row shows the value found and the
  // results there, or, when none is, why not.
  void WriteSolvedCase(const SweepCase& current, Tally& tally) {
    SweepCase solved = current;
    RowOutcome outcome;
    SolveReport report;
    int fault = 0;
    const Method& method = MethodOf(current);
    const double target = current.inputs[targetSlot_];
    try {
      report = SolveForTarget(*solve_, method.compute, solved.inputs, target, &outcome);
    } catch (const ArithmeticFault& arithmetic) {
      fault = arithmetic.fault;
    }
    const int slot = solve_->slot;
    solved.written[slot] = report.written;
    solved.inputs[slot] = solve_->values->InOwnUnit(report.written);
    solved.changed |= 1u << slot;
    const std::size_t same = FillCells(solved, method, outcome);
    std::size_t present = columnCount_;
    std::string_view text;
    if (fault != 0 || report.answer != SolveAnswer::kMet) present = inputCount_ - 1;
    if (fault != 0) {
      text = FaultTextOf(fault);
    } else if (report.answer == SolveAnswer::kUnreached) {
      unreachedText_ = SolveUnreachedText(solveRange_, command_.results[solve_->result],
                                          solve_->result == 0, report);
      text = unreachedText_;
      if (tally.unreachedRows++ == 0) {
        tally.firstUnreached = TargetText(target) + unreachedText_;
        tally.unreachedRange = solveRange_;
      }
    } else if (report.answer == SolveAnswer::kNotMonotone) {
      unreachedText_ = NotMonotoneText(solveRange_, command_.results[solve_->result]);
      text = unreachedText_;
      if (tally.notMonotoneRows++ == 0) tally.firstNotMonotone = unreachedText_;
    }
    writer_.WriteRow({cells_, columnCount_}, present, text, same);
    tally.Count(fault, outcome.warnings);
  }

  // The cells of a row from its case and what its arithmetic produced; returns how many
  // lead the row unchanged. The cells live from row to row: only what a row changes is
  // written, no array cleared.
  std::size_t FillCells(const SweepCase& current, const Method& method, const RowOutcome& outcome) {
    if (methodCell_ >= 0) cells_[methodCell_].text = method.name;
    const std::size_t same = inputCells_.Fill(current, cells_);
    SetResults(outcome, cells_ + inputCount_);
    return same;
  }

  // The result cells, of which the first plainResults_ hold numbers and the rest have none;
  // only the numbers change while as many are produced as in the row before.
  void SetResults(const RowOutcome& outcome, RowCell* results) {
    const auto produced = static_cast<std::size_t>(outcome.produced);
    if (produced != plainResults_) {
      for (std::size_t r = 0; r < produced; ++r) results[r] = {0, {}, false};
      for (std::size_t r = produced; r < columnCount_ - inputCount_; ++r)
        results[r] = {0, "-", true};  // a result that does not apply: fewer than one
      plainResults_ = produced;
    }
    for (std::size_t r = 0; r < produced; ++r) results[r].number = outcome.results[r];
  }

  const std::string& FaultTextOf(int fault) {
    const int kind = FaultKind(fault);
    if (kind == 3) faultTexts_[kind] = FaultText(fault);
    return faultTexts_[kind];
  }

  const Method& MethodOf(const SweepCase& current) const {
    if (methodSlot_ < 0) return command_.methods[0];
    return command_.methods[current.names[methodSlot_]];
  }

  const CalculatorCommand& command_;
  const SolveSetting* solve_;
  std::string solveRange_;  // "with --length from 1 to 30 m"
  int methodSlot_, targetSlot_;
  RowLayout layout_;
  std::size_t inputCount_, columnCount_;
  std::string faultTexts_[kFaultKinds];
  std::string unreachedText_;
  RowWriter writer_;
  SweepChart* chart_;
  InputCells inputCells_;
  int methodCell_;  // the cell showing the method; -1 when none does
  RowCell cells_[kMostInputs + kMostResults];
  std::size_t plainResults_ = ~std::size_t{0};  // none set yet
};

// Every case of the sweep, while the output takes them.
void WriteCases(CaseWriter& writer, Sweep& sweep, Tally& tally, const OutputBuffer& out);
