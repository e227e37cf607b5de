/*
 * Prints a fixed table: the command line is parsed, options that make no sense for such a table
 * are refused, and then either the help or the rows go through one output buffer, whose outcome
 * becomes the exit status.
 */
#include "commands/engine/reference_command.h"

#include <string>

#include "commands/engine/command_help.h"
#include "commands/engine/command_line.h"
#include "commands/engine/command_output.h"

int RunReferenceCommand(const ReferenceCommand& command, int argc, char** argv,
                        const CommandStreams& streams) {
  ParsedCommandLine parsed;
  std::string problem;
  if (!ParseCommandLine(command.name, {}, argc, argv, &parsed, &problem))
    return ReportBadUsage(command.name, problem, streams.err);
  // Refused before help is looked at, so --help together with --plot is still bad usage.
  if (parsed.plot != nullptr)
    return ReportBadUsage(command.name, "--plot: a fixed table has no sweep to plot", streams.err);
  if (parsed.units != UnitsChoice::kDefault)
    return ReportBadUsage(command.name, "--units: a fixed table has no inputs to show",
                          streams.err);
  OutputBuffer out(streams.out);
  if (parsed.help) {
    WriteCommandHelp({command.name, command.summary, {}, command.columns, ""}, out);
    return FinishOutput(out, command.name, streams.err);
  }
  const std::span<const Column> columns = command.ColumnsIn(parsed.format);
  RowWriter writer(parsed.format, columns, out);
  writer.WriteHeader();
  // The same cells serve each row, so a field that fill leaves unset keeps its value from the row
  // before. fill is not told the array's size: a table has at most 8 columns.
  RowCell cells[8];
  for (std::size_t row = 0; row < command.rowCount() && out.error() == 0; ++row) {
    command.fill(row, cells);
    writer.WriteRow({cells, columns.size()}, columns.size(), {});
  }
  return FinishOutput(out, command.name, streams.err);
}
