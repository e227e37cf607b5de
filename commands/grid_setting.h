// What soilohms grid reads from its command line before any row: which of each pair of
// forms it was given (one resistivity or two layers, a rectangle or an outline, a count
// of rods or their places, the grid current or the fault's), the outline and the rods'
// places, and the checks that no case of the sweep can fail: a bad case is a usage error,
// found before any output.
#pragma once

#include <string>
#include <vector>

#include "commands/engine/command_line.h"
#include "commands/engine/sweep.h"
#include "formulas/grid_layout.h"
#include "formulas/grid_study.h"

struct GridSetting {
  bool layered = false;       // two layers of soil, not one resistivity
  bool outlined = false;      // --outline, not --length and --width
  bool placedRods = false;    // --rod-positions, not --rods
  bool anyRods = false;       // either
  bool faultCurrent = false;  // --fault-current, not --current
  bool surfaceLayer = false;
  int defaultMethod = 0;           // without --method: ieee80 in one soil, segments in two
  std::vector<GridPoint> outline;  // of --outline, normalized
  std::vector<GridPoint> rodPositions;
};

// Reads and checks the setting; false with the message for standard error in *problem.
bool ReadGridSetting(const ParsedCommandLine& parsed, GridSetting* setting, std::string* problem);

// One case of the sweep: its layout worked out into *layout, which the case points to.
GridCase GridCaseOf(const GridSetting& setting, const SweepCase& current, GridLayout* layout);

// True when the sweep works cases out by `method` (a GridMethod).
bool RunsMethod(const GridSetting& setting, const ParsedCommandLine& parsed, int method);

// The method of a case.
int GridMethodOf(const GridSetting& setting, const ParsedCommandLine& parsed,
                 const SweepCase& current);
