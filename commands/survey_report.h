// What soilohms survey makes of its readings: the fit and the figures beside it, worked out
// together under one fault handling, and the rows, remarks and chart that show them.
#pragma once

#include <string>
#include <vector>

#include "commands/engine/output_buffer.h"
#include "commands/engine/row_writer.h"
#include "commands/survey_readings.h"
#include "formulas/wenner_two_layer.h"
#include "plot/chart.h"

// What is shown besides the fit.
struct SurveyShown {
  bool residuals = false;
  bool chart = false;
};

struct SurveyAnalysis {
  std::vector<double> apparent;  // rho_a of each reading, ohm-metres
  SurveyFit fit;
  // With residuals: the fitted curve at each reading's spacing, and the reading's departure
  // from it, 100 (rho_a - fitted) / fitted per cent.
  std::vector<double> fitted;
  std::vector<double> residuals;
  Chart chart;  // with chart
};

// The readings' apparent resistivities, the fit, and what else is shown. Raises the
// ArithmeticFault of the first step that faults.
SurveyAnalysis AnalyseSurvey(const SurveyReadings& readings, double pinDepth,
                             const SurveyShown& shown);

// The fit's row.
void WriteFit(const SurveyFit& fit, OutputFormat format, OutputBuffer& out);

// One row per reading beside the fit; a table shows the spacings in the unit they were typed
// in when that is feet or inches, CSV and JSON in metres.
void WriteResiduals(const SurveyReadings& readings, const SurveyAnalysis& analysis,
                    OutputFormat format, OutputBuffer& out);

// The warnings and notes that go with the fit, each a line for standard error without the
// command's name: "warning: ...", "note: ...".
std::vector<std::string> SurveyRemarks(const SurveyFit& fit);
