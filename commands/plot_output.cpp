#include "commands/plot_output.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "commands/command_output.h"
#include "commands/whole_file.h"
#include "plot/braille_chart.h"
#include "plot/svg_chart.h"
#include "plot/terminal_size.h"

namespace {

int PlotFailed(std::string_view command, const std::string& problem, std::FILE* err) {
  std::fprintf(err, "soilohms %.*s: --plot: %s\n", static_cast<int>(command.size()), command.data(),
               problem.c_str());
  return kStatusWriteFailed;
}

}  // namespace

bool PlotsHere(const char* target) {
  return std::strcmp(target, "-") == 0;
}

int WritePlot(const Chart& chart, const char* target, std::string_view command, int outFd,
              OutputBuffer& out, std::FILE* err) {
  std::string text;
  if (PlotsHere(target)) {
    // One line short of the terminal, so the prompt that follows leaves the title in view.
    const TerminalSize size = TerminalSizeOf(outFd);
    const std::string problem =
        DrawBraille(chart, size.columns, size.rows - 1, text, {isatty(outFd) == 1});
    if (!problem.empty()) return PlotFailed(command, problem, err);
    out.Append(text);
    return FinishOutput(out, command, err);
  }
  if (const std::string problem = WriteSvg(chart, text); !problem.empty())
    return PlotFailed(command, problem, err);
  if (const int error = WriteWholeFile(target, text); error != 0)
    return PlotFailed(command,
                      "cannot write '" + std::string(target) + "': " + std::strerror(error), err);
  return 0;
}
