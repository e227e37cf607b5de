// The one record of inputs, work values and results shared by the entry fields and
// the calculators.
#pragma once

#include <cstdint>

struct ParameterRecord {
  double Resistivity = 0;  // ohm-metres
  double PlateSide = 0;    // metres
  double Diameter = 0;     // millimetres
  double Length = 0;       // metres
  double WireDepth = 0;    // millimetres
  double RodSpacing = 0;   // metres
  double RodResistance = 0;
  double RodFactorStore = 0;
  double ArrayResistance = 0;
  double RodA = 0, RodB = 0, RodC = 0;
  double LeadResistance = 0;
  double ResistanceAB = 0, ResistanceAC = 0, ResistanceBC = 0;
  std::int16_t RadialCount = 0;
  std::int16_t ColumnIndex = 0;
};

extern ParameterRecord ParameterStore;
