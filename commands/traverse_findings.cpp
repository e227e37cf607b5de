#include "commands/traverse_findings.h"

#include "commands/engine/sweep_chart.h"

std::string ShownDistance(const TraverseFindings& findings, double metres) {
  return ChartFigure(metres / findings.shown.metres).append(" ").append(findings.shown.symbol);
}
