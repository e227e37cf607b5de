// What a calculator's sequence of steps has worked out: its figures in order as far as the
// arithmetic got, and the fault that stopped it there, if any. The screen draws the figures
// and then stops on the fault; the command fills its row.
#pragma once

#include "formulas/checked_math.h"

struct StepFigures {
  static constexpr int kMostFigures = 8;

  double figures[kMostFigures] = {};
  int produced = 0;
  bool faulted = false;
  ArithmeticFault fault{0, {}};

  void Produce(double figure) { figures[produced++] = figure; }
  // Raises the fault that stopped the steps, as it was raised; nothing when none did.
  void RaiseFault() const {
    if (faulted) throw fault;
  }
};

// Runs steps(figures), keeping the figures produced before any fault and the fault.
template <typename Steps>
StepFigures RunSteps(Steps steps) {
  StepFigures figures;
  try {
    steps(figures);
  } catch (const ArithmeticFault& fault) {
    figures.faulted = true;
    figures.fault = fault;
  }
  return figures;
}
