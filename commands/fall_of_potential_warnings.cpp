/*
 * Turns the findings of one traverse into lines of warning: one when the 61.8 % rule has no
 * result, one for whatever stopped the slope method, and one for a plateau that is missing or not
 * flat. Each text is built on its own from the same findings; for the slope and the plateau an
 * empty string means there is nothing to say, and the collecting function drops it. Where the
 * current probe is too close, both of these end with the same advice on how far to move it.
 */
#include "commands/fall_of_potential_warnings.h"

#include <cmath>

#include "commands/engine/sweep_chart.h"
#include "numbers/precision_text.h"

namespace {

// Rounding that leaves a value a hair above a round figure (5 a C worked out as
// 499.99999999998) at that figure.
constexpr double kRoundingSlack = 1e-9;

// "0.2 C to 0.6 C (20 m to 60 m)"
std::string Span(const TraverseFindings& findings, double from, double to) {
  const double c = findings.currentDistance;
  return ChartFigure(from) + " C to " + ChartFigure(to) + " C (" +
         ShownDistance(findings, from * c) + " to " + ShownDistance(findings, to * c) + ")";
}

// Two significant figures, never less than the value: 497 gives 500, 1234 gives 1300.
double RoundedUpToTwoFigures(double value) {
  // At least one of the two stays 1: 1234 takes down = 100 and becomes 12.34, 0.0347 takes up =
  // 1000 and becomes 34.7. The value must be positive, since a negative one never climbs to 10.
  double up = 1, down = 1;  // powers of ten, exact, that bring the value to 10 .. 100
  while (value / down >= 100) down *= 10;
  while (value * up < 10) up *= 10;
  // The slack comes off after scaling, so 500.00000000002 scales to a hair over 50 and still gives
  // 500, where a bare ceil would give 510.
  return std::ceil(value / down * up - kRoundingSlack) * down / up;
}

// "move it to at least 500 m (now 100 m) and read again"
std::string MoveIt(const TraverseFindings& findings) {
  // The suggestion is dereferenced unchecked, so a new caller must be sure that these findings
  // have one.
  const std::optional<double> farther =
      SuggestedCurrentDistance(findings.found, findings.currentDistance);
  // Divided into the shown unit before rounding, so that the figure printed is the round one, not
  // its length in metres.
  const double shown = RoundedUpToTwoFigures(*farther / findings.shown.metres);
  return std::string("move it to at least ") + ChartFigure(shown) + " " +
         std::string(findings.shown.symbol) + " (now " +
         ShownDistance(findings, findings.currentDistance) + ") and read again";
}

std::string RuleWarning(const TraverseFindings& findings) {
  const double at = kRuleRatio * findings.currentDistance;
  return std::string("the readings do not reach 0.618 C (") + ShownDistance(findings, at) +
         "), where the 61.8 % rule reads: no rule_ohm";
}

std::string SlopeWarning(const TraverseFindings& findings) {
  const FallOfPotential& found = findings.found;
  const std::string mu = found.mu ? std::string("μ = ") + FixedText(*found.mu, 2) : "";
  switch (found.slope) {
    case SlopeOutcome::kFound:
      return "";
    case SlopeOutcome::kShortTraverse:
      return std::string("the readings do not reach from ") + Span(findings, 0.2, 0.6) +
             ", which the slope method reads: no mu, slope_ohm or probe_ratio";
    case SlopeOutcome::kNotRising:
      return std::string("the readings do not rise from ") + Span(findings, 0.2, 0.4) +
             ": μ means nothing, and there is no slope_ohm";
    case SlopeOutcome::kBelowTable:
      return mu +
             " is below the 0.40 the slope method covers: the readings near the electrode rise "
             "too steeply for it; check the probe positions near the electrode. No slope_ohm";
    case SlopeOutcome::kAboveTable:
      return std::string("the current probe is too close: ") + mu +
             " is above the 1.59 the slope method covers; " + MoveIt(findings);
    // Relies on probeRatio being set with this outcome; it is read unchecked.
    case SlopeOutcome::kBeyondReadings:
      return std::string("the true probe position, ") + FixedText(*found.probeRatio, 3) + " C (" +
             ShownDistance(findings, *found.probeRatio * findings.currentDistance) +
             "), lies beyond the readings: no slope_ohm; read out to it";
  }
  return "";
}

std::string PlateauWarning(const TraverseFindings& findings) {
  const std::optional<double> plateau = findings.found.plateauPct;
  if (!plateau)
    return std::string("the readings do not reach from ") +
           Span(findings, kPlateauFrom, kPlateauTo) + ": no plateau_pct";
  // A spread of exactly the limit still counts as flat.
  if (*plateau <= kFlatPlateauPct) return "";
  return std::string(
             "the current probe is too close: the readings rise all the way, with no "
             "flat part: from ") +
         Span(findings, kPlateauFrom, kPlateauTo) + " they spread by " + FixedText(*plateau, 1) +
         " %, more than " + ChartFigure(kFlatPlateauPct) + " %; " + MoveIt(findings);
}

}  // namespace

std::vector<std::string> FallOfPotentialWarnings(const TraverseFindings& findings) {
  std::vector<std::string> warnings;
  if (!findings.found.ruleOhm) warnings.push_back(RuleWarning(findings));
  // The elements of a braced list are const, so the loop takes each as a copy, which can then be
  // moved.
  for (std::string warning : {SlopeWarning(findings), PlateauWarning(findings)})
    if (!warning.empty()) warnings.push_back(std::move(warning));
  return warnings;
}
