/*
 * Draws the touch voltage over a ground grid, either in braille in the terminal or as an SVG file.
 * The grid is solved once by segments, and the field is then sampled cell by cell into a map that
 * both drawings share, along with the conductors, the rods and the tolerable voltage as a mark.
 * Failures to solve, draw or write the file end in one message form and the same status.
 */
#include "commands/grid_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "commands/engine/command_output.h"
#include "commands/engine/plot_output.h"
#include "commands/engine/sweep_chart.h"
#include "commands/engine/terminal_size.h"
#include "commands/engine/whole_file.h"
#include "formulas/checked_math.h"
#include "plot/field_map.h"
#include "plot/field_map_braille.h"
#include "plot/field_map_svg.h"

namespace {

// Cells along the longer side of the area mapped.
constexpr int kMapCells = 80;

int ReportMapProblem(const std::string& problem, std::FILE* err) {
  const std::string safe = WithoutControls(problem);  // it may hold the path given
  std::fprintf(err, "soilohms grid: --map: %s\n", safe.c_str());
  return kStatusWriteFailed;
}

// The grid and a margin round it, in square cells, each the touch voltage at its centre.
FieldMap TouchMap(const GridCase& grid) {
  const GridSolution solution = SolveGrid(grid);
  const GridFigures figures = GridFiguresOf(grid, solution);
  const GridLayout& layout = *grid.layout;
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  for (const GridPoint& p : layout.outline) {
    left = std::fmin(left, p.x);
    right = std::fmax(right, p.x);
    bottom = std::fmin(bottom, p.y);
    top = std::fmax(top, p.y);
  }
  // A tenth of the longer side, but at least 3 m: a 70 m by 35 m grid gets 7 m all round, a 20 m
  // by 10 m one gets 3 m.
  const double margin = std::fmax(3.0, 0.1 * std::fmax(right - left, top - bottom));
  left -= margin;
  bottom -= margin;
  right += margin;
  top += margin;
  // For that 70 m by 35 m grid the area is 84 m by 49 m, so a cell is 1.05 m and the map has 80
  // columns and 47 rows.
  const double cell = std::fmax(right - left, top - bottom) / kMapCells;
  FieldMap map;
  // The small amount taken off keeps a quotient a hair above 80 from adding a column.
  map.columns = static_cast<int>(std::ceil((right - left) / cell - 1e-9));
  map.rows = static_cast<int>(std::ceil((top - bottom) / cell - 1e-9));
  map.left = left;
  map.bottom = bottom;
  // Moved out to a whole number of cells, so that the edges agree with the samples: 47 rows of
  // 1.05 m reach 49.35 m, not 49 m.
  map.right = left + cell * map.columns;
  map.top = bottom + cell * map.rows;
  // Texts made whole and moved in: GCC 12 at -O3 takes copying text into a string that
  // may hold some already for an overlapping copy, and warns.
  std::string title("soilohms grid: touch voltage by segments, GPR ");
  title += ChartFigure(figures.gpr);
  title += " V, mesh ";
  title += ChartFigure(figures.meshVoltage);
  title += " V";
  map.title = std::move(title);
  map.quantity = std::string("Touch voltage");
  map.unit = std::string("V");
  map.mark = figures.touchLimit;
  map.markLabel = std::string("tolerable");
  map.values.resize(static_cast<std::size_t>(map.columns) * static_cast<std::size_t>(map.rows));
  for (int row = 0; row < map.rows; ++row)
    for (int column = 0; column < map.columns; ++column) {
      const double x = left + (column + 0.5) * cell, y = bottom + (row + 0.5) * cell;
      // Row 0 is the lowest. Where the surface has 0.75 of a GPR of 4000 V, the touch voltage is
      // 1000 V.
      map.values[static_cast<std::size_t>(row * map.columns + column)] =
          figures.gpr * (1 - solution.SurfaceShare(x, y));
    }
  for (const GridConductor& c : layout.conductors)
    map.conductors.push_back({c.x0, c.y0, c.x1, c.y1});
  for (const GridPoint& rod : grid.rods) map.rods.push_back({rod.x, rod.y});
  return map;
}

}  // namespace

int WriteGridMap(const GridCase& grid, const char* target, int outFd, OutputBuffer& out,
                 std::FILE* err) {
  FieldMap map;
  try {
    // Solving can fault, so it is done before anything is drawn or written.
    map = TouchMap(grid);
  } catch (const ArithmeticFault& fault) {
    return ReportMapProblem(
        std::string("cannot be worked out: ") + ArithmeticFaultText(fault.fault), err);
  }
  std::string text;
  if (PlotsHere(target)) {
    const TerminalSize size = TerminalSizeOf(outFd);
    // Asks for one row fewer than the terminal has, which leaves a line free.
    const std::string problem =
        DrawMapBraille(map, size.columns, size.rows - 1, text, {UsesColour(outFd)});
    if (!problem.empty()) return ReportMapProblem(problem, err);
    out.Append(text);
    return FinishOutput(out, "grid", err);
  }
  // The whole drawing is made in memory first, so the file is not touched when drawing fails.
  if (const std::string problem = WriteMapSvg(map, text); !problem.empty())
    return ReportMapProblem(problem, err);
  if (const int error = WriteWholeFile(target, text); error != 0)
    return ReportMapProblem("cannot write '" + std::string(target) + "': " + std::strerror(error),
                            err);
  return 0;
}
