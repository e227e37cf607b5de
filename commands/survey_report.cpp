/*
 * Turns checked readings into apparent resistivities, fits a soil to them, and presents the result
 * as rows, remarks and a chart. AnalyseSurvey does the survey's arithmetic in a fixed order:
 * apparent values, then the fit, then the residuals and chart that depend on both. The writers and
 * SurveyRemarks only read what it returns. WriteResiduals needs an analysis made with residuals
 * asked for, since otherwise those lists are empty.
 */
#include "commands/survey_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "commands/engine/shown_inputs.h"
#include "commands/engine/sweep_chart.h"
#include "elementary/elementary.h"
#include "formulas/checked_math.h"
#include "formulas/wenner.h"
#include "numbers/precision_text.h"

namespace {

// The order must match the cells in WriteFit. A column added here without a cell there still
// compiles and leaves an empty-initialised cell at the end of the row.
constexpr Column kFitColumns[] = {
    {"upper_resistivity_ohm_m", ColumnType::kNumber, 0, 1},
    {"lower_resistivity_ohm_m", ColumnType::kNumber, 0, 1},
    {"layer_depth_m", ColumnType::kNumber, 0, 2},
    {"k", ColumnType::kNumber, 6, 3},
    {"rms_error_pct", ColumnType::kNumber, 0, 2},
    {"readings", ColumnType::kNumber, 0, 0},
};

// Same order as the cells in WriteResiduals, which also relies on the spacing being column 0.
constexpr Column kResidualColumns[] = {
    {"spacing_m", ColumnType::kNumber, 0, 2},      {"resistance_ohm", ColumnType::kNumber, 0, 3},
    {"apparent_ohm_m", ColumnType::kNumber, 0, 1}, {"fitted_ohm_m", ColumnType::kNumber, 0, 1},
    {"residual_pct", ColumnType::kNumber, 0, 2},
};

constexpr const char* kUniformWarning =
    "warning: the readings show no second layer within their scatter; the soil is taken as "
    "uniform";

// Steps rather than points: the loop in SurveyChart runs from 0 to this inclusive and draws 201
// points.
constexpr int kCurvePoints = 200;

RowCell Number(double value) {
  return {value, {}, false};
}

// The spacing a fraction t of the way from low to high on a log scale.
double SpacingBetween(double low, double high, double t) {
  // Equal steps of t multiply the spacing by equal factors: from 1 to 100, t = 0.5 gives 1 *
  // 100^0.5 = 10, not 50.5. Both ends must be above zero.
  const double ratio = high / low;
  if (std::isfinite(ratio)) return low * elementary::pow(ratio, t);
  // Here high / low has overflowed to infinity, so the same interpolation is done on the
  // logarithms, whose difference stays small. From 1e-200 to 1e200, t = 0.5 gives about 1.
  const double logLow = Ln(low);  // spacings more than 1e308 apart
  return Exp(logLow + Subtract(Ln(high), logLow) * t);
}

// The readings as marks and the fitted curve as a line, both axes logarithmic: the way a
// Wenner curve is read. The curve runs from the least spacing to the widest, its points
// spread evenly on the log scale.
Chart SurveyChart(const SurveyReadings& readings, const SurveyAnalysis& analysis) {
  // Reads analysis.fit and analysis.apparent, so both must be filled before this is called.
  const SurveyFit& fit = analysis.fit;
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
  for (std::size_t i = 0; i < analysis.apparent.size(); ++i)
    marks.points.push_back({readings.spacings[i], analysis.apparent[i]});
  // Readings may come in any order, so the ends are searched for. The results are iterators into
  // spacings, and dereferencing them needs at least one reading.
  const auto [low, high] = std::minmax_element(readings.spacings.begin(), readings.spacings.end());
  PlotSeries curve{fit.uniform ? "Uniform soil" : "Two layers fitted", {}};
  for (int i = 0; i <= kCurvePoints; ++i) {
    // Without the cast the integer division would give 0 for every point but the last.
    const double t = static_cast<double>(i) / kCurvePoints;
    // The last point takes the widest spacing itself, so rounding in the power or exponential
    // can't end the curve short of the last mark or beyond it.
    const double spacing = i == kCurvePoints ? *high : SpacingBetween(*low, *high, t);
    curve.points.push_back({spacing, TwoLayerApparentResistivity(fit.soil, spacing)});
  }
  chart.series.push_back(std::move(marks));
  chart.series.push_back(std::move(curve));
  return chart;
}

}  // namespace

SurveyAnalysis AnalyseSurvey(const SurveyReadings& readings, double pinDepth,
                             const SurveyShown& shown) {
  SurveyAnalysis analysis;
  // Indexes resistances by the spacings' count, so the two must be equal in length. The pin depth
  // enters here only; the fit and the curve see it just through these apparent values.
  for (std::size_t i = 0; i < readings.spacings.size(); ++i)
    analysis.apparent.push_back(
        WennerReadingResistivity(readings.spacings[i], readings.resistances[i], pinDepth));
  analysis.fit = FitTwoLayerSurvey(readings.spacings, analysis.apparent);
  // The flag sits in the loop condition, so without residuals the body never runs and both lists
  // stay empty.
  for (std::size_t i = 0; shown.residuals && i < readings.spacings.size(); ++i) {
    const double fitted = TwoLayerApparentResistivity(analysis.fit.soil, readings.spacings[i]);
    analysis.fitted.push_back(fitted);
    // Relative to the fitted value, not the reading: 110 read against 100 fitted gives 100 * 10 /
    // 100 = 10, and 90 gives -10. Positive means the reading lies above the curve.
    analysis.residuals.push_back(
        Divide(Multiply(100, Subtract(analysis.apparent[i], fitted)), fitted));
  }
  if (shown.chart) analysis.chart = SurveyChart(readings, analysis);
  return analysis;
}

void WriteFit(const SurveyFit& fit, OutputFormat format, OutputBuffer& out) {
  RowWriter writer(format, kFitColumns, out);
  writer.WriteHeader();
  // For a uniform soil the depth shows as "-" and k is written as 0, no contrast between layers,
  // without calling ReflectionFactor.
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

void WriteResiduals(const SurveyReadings& readings, const SurveyAnalysis& analysis,
                    OutputFormat format, OutputBuffer& out) {
  // A copy, because the first column's name and decimals may change below and the shared table is
  // constant.
  std::array<Column, std::size(kResidualColumns)> columns;
  std::copy(std::begin(kResidualColumns), std::end(kResidualColumns), columns.begin());
  const bool typed = format == OutputFormat::kTable;
  // Must outlive writer: columns[0].name may point into this object's string.
  const ShownInput spacing = TypedColumn(columns[0], Quantity::kMetres, readings.spacingUnit);
  if (typed) {
    columns[0].name = spacing.name.c_str();
    columns[0].decimals = spacing.decimals;
  }
  // Binds to one of the two lists without copying it. The typed figures are used only in a table,
  // and only when the column is shown as written.
  const std::vector<double>& shown =
      typed && spacing.asWritten ? readings.typedSpacings : readings.spacings;
  RowWriter writer(format, columns, out);
  writer.WriteHeader();
  // Stops at the first output error instead of formatting the remaining rows.
  for (std::size_t i = 0; i < analysis.apparent.size() && out.error() == 0; ++i) {
    const RowCell cells[] = {Number(shown[i]), Number(readings.resistances[i]),
                             Number(analysis.apparent[i]), Number(analysis.fitted[i]),
                             Number(analysis.residuals[i])};
    writer.WriteRow(cells, std::size(cells), {});
  }
}

std::vector<std::string> SurveyRemarks(const SurveyFit& fit) {
  std::vector<std::string> remarks;
  // At most one warning is given, and fitting neither model takes precedence over uniform. The
  // error quoted is bestRmsPct, not the rmsErrorPct that WriteFit prints.
  if (fit.fitsNeither)
    remarks.push_back("warning: the readings fit neither one soil nor two layers (rms error " +
                      FixedText(fit.bestRmsPct, 1) + " %): check them");
  else if (fit.uniform)
    remarks.push_back(kUniformWarning);
  // The notes below concern the lower layer and the boundary, which a uniform soil doesn't have.
  if (fit.uniform) return remarks;
  if (fit.ratioAtLimit)
    remarks.push_back(std::string("note: the readings cannot tell the lower resistivity, only that "
                                  "it is far ") +
                      (fit.soil.lower > fit.soil.upper ? "above" : "below") +
                      " the upper: the lower layer is deeper than the survey reaches");
  // Each note is tested on its own, so several can appear together. The "tenth" here and the
  // "three times" below are fixed wording, not computed, and must agree with the depth limits the
  // fit uses.
  if (fit.depthAtShallowest)
    remarks.push_back("note: the readings cannot tell a depth of less than " +
                      ChartFigure(fit.soil.depth) +
                      " m, a tenth of the closest spacing: the upper layer is too thin for "
                      "them, which fix its resistivity and depth only together");
  if (fit.depthAtDeepest)
    remarks.push_back("note: the readings cannot tell the depth beyond " +
                      ChartFigure(fit.soil.depth) + " m, three times the widest spacing");
  return remarks;
}
