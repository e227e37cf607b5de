/*
 * Turns the findings of a traverse into a chart that is ready to draw. The readings make one
 * series; each method that has an answer adds a labelled single point at the probe position it
 * read, and a method without one adds nothing. Distances are held in metres and divided here by
 * the shown unit's length, so the points agree with the axis label.
 */
#include "commands/fall_of_potential_chart.h"

#include <string>

#include "commands/engine/sweep_chart.h"
#include "numbers/precision_text.h"

namespace {

// A mark of its own, in its own colour, for one method's answer.
PlotSeries Answer(std::string label, double x, double resistance) {
  // A series of one point; pointsOnly makes it a mark instead of a line.
  PlotSeries answer{std::move(label), {{x, resistance}}};
  answer.pointsOnly = true;
  return answer;
}

}  // namespace

Chart FallOfPotentialChart(const TraverseFindings& findings) {
  const FallOfPotential& found = findings.found;
  const double perUnit = findings.shown.metres;
  Chart chart;
  chart.title = std::string("soilohms fall-of-potential: current probe at ") +
                ShownDistance(findings, findings.currentDistance) + " (" +
                std::to_string(findings.distances.size()) + " readings)";
  chart.xLabel = std::string("Potential probe's distance (").append(findings.shown.symbol) + ")";
  chart.yLabel = "Resistance (Ω)";
  PlotSeries readings{"Readings", {}};
  // In feet, 30.48 m / 0.3048 is plotted at 100. Resistances stay in ohms.
  for (std::size_t i = 0; i < findings.distances.size(); ++i)
    readings.points.push_back({findings.distances[i] / perUnit, findings.resistances[i]});
  chart.series.push_back(std::move(readings));
  if (found.ruleOhm)
    chart.series.push_back(Answer(std::string("61.8 % rule: ") + ChartFigure(*found.ruleOhm) + " Ω",
                                  kRuleRatio * findings.currentDistance / perUnit, *found.ruleOhm));
  // probeRatio is read without a check of its own, so it has to be set whenever slopeOhm is.
  if (found.slopeOhm)
    chart.series.push_back(Answer(std::string("Slope method: ") + ChartFigure(*found.slopeOhm) +
                                      " Ω at " + FixedText(*found.probeRatio, 3) + " C",
                                  *found.probeRatio * findings.currentDistance / perUnit,
                                  *found.slopeOhm));
  return chart;
}
