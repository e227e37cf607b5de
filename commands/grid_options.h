// soilohms grid: its options, each filling the sweep slot of its place in the table, and
// its result columns.
#pragma once

#include <span>

#include "commands/engine/command_description.h"
#include "commands/engine/row_writer.h"

enum GridSlot {
  kGridResistivity,
  kGridUpperResistivity,
  kGridLowerResistivity,
  kGridLayerDepth,
  kGridLength,
  kGridWidth,
  kGridOutline,
  kGridSpacing,
  kGridDepth,
  kGridConductorDiameter,
  kGridRods,
  kGridRodLength,
  kGridRodDiameter,
  kGridRodPositions,
  kGridCurrent,
  kGridFaultCurrent,
  kGridSplit,
  kGridXOverR,
  kGridFrequency,
  kGridFaultTime,
  kGridBody,
  kGridSurfaceResistivity,
  kGridSurfaceDepth,
  kGridMethod,
  kGridTarget,
  kGridMap,
  kGridSlots
};

// The methods, by their index as --method carries it.
enum GridMethod { kGridIeee80, kGridSegments };

std::span<const InputOption> GridOptions();
std::span<const Column> GridResultColumns();

enum GridResult {
  kGridOhm,
  kGridGpr,
  kGridMesh,
  kGridStep,
  kGridTouchLimit,
  kGridStepLimit,
  kGridSafe,
  kGridCopper,
  kGridSurfaceFactor,
  kGridDecrementFactor,
  kGridN,
  kGridKm,
  kGridKi,
  kGridKs,
  kGridResults
};
