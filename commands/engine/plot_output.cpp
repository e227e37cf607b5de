/*
 * Draws a chart as text in memory, then sends it either to the command's own output buffer as
 * braille or to a file as SVG. Every failure to draw or to write the file goes through
 * ReportPlotProblem, which gives one line and one status.
 */
#include "commands/engine/plot_output.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/engine/command_output.h"
#include "commands/engine/terminal_size.h"
#include "commands/engine/whole_file.h"
#include "plot/braille_chart.h"
#include "plot/svg_chart.h"

bool UsesColour(int outFd) {
  if (std::getenv("NO_COLOR") != nullptr) return false;
  const char* term = std::getenv("TERM");
  // An unset TERM does not rule colour out; isatty then decides.
  if (term != nullptr && std::strcmp(term, "dumb") == 0) return false;
  return isatty(outFd) == 1;
}

int ReportPlotProblem(std::string_view command, const std::string& problem, std::FILE* err) {
  const std::string safe = WithoutControls(problem);  // it may hold the path given
  // The precision bounds the print, as a string_view need not end in a null.
  std::fprintf(err, "soilohms %.*s: --plot: %s\n", static_cast<int>(command.size()), command.data(),
               safe.c_str());
  return kStatusWriteFailed;
}

bool PlotsHere(const char* target) {
  return std::strcmp(target, "-") == 0;
}

int WritePlot(const Chart& chart, const char* target, std::string_view command, int outFd,
              OutputBuffer& out, std::FILE* err) {
  std::string text;
  if (PlotsHere(target)) {
    // One line short of the terminal, so the prompt that follows leaves the title in view.
    const TerminalSize size = TerminalSizeOf(outFd);
    // The drawing goes to text first, so a chart that fails adds nothing to out.
    const std::string problem =
        DrawBraille(chart, size.columns, size.rows - 1, text, {UsesColour(outFd)});
    if (!problem.empty()) return ReportPlotProblem(command, problem, err);
    out.Append(text);
    return FinishOutput(out, command, err);
  }
  // The SVG is complete before the target is touched: a chart that cannot be drawn leaves a file
  // already there alone.
  if (const std::string problem = WriteSvg(chart, text); !problem.empty())
    return ReportPlotProblem(command, problem, err);
  if (const int error = WriteWholeFile(target, text); error != 0)
    return ReportPlotProblem(
        command, "cannot write '" + std::string(target) + "': " + std::strerror(error), err);
  return 0;
}
