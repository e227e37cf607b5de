#pragma once

#include <span>

#include "formulas/two_layer_soil.h"

double TwoLayerApparentResistivity(const TwoLayerSoil& soil, double spacing);

struct SurveyFit {
  TwoLayerSoil soil;
  bool uniform = false;
  double rmsErrorPct = 0;
  int readings = 0;
};

SurveyFit FitTwoLayerSurvey(std::span<const double> spacings, std::span<const double> apparent);
