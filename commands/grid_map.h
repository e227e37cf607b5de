// soilohms grid --map: the touch voltage over a grid and round it, by segments.
#pragma once

#include <cstdio>

#include "commands/engine/output_buffer.h"
#include "formulas/grid_study.h"

// Draws the map of the grid to `target`, an SVG file or "-" for braille on standard output
// (the terminal's size read from outFd). Returns 0 once drawn; else, after one line on
// err, kStatusWriteFailed, or FinishOutput's status for standard output.
int WriteGridMap(const GridCase& grid, const char* target, int outFd, OutputBuffer& out,
                 std::FILE* err);
