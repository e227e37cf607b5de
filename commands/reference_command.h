// A command that writes a fixed table of reference figures; it takes only --format.
#pragma once

#include <cstddef>
#include <span>

#include "commands/commands.h"
#include "commands/row_writer.h"

struct ReferenceCommand {
  const char* name;
  const char* summary;
  std::span<const Column> columns;
  std::size_t (*rowCount)();
  void (*fill)(std::size_t row, RowCell* cells);  // one cell per column
  // The first columns a table shows, where the rest say for programs what its cells' text
  // says for people; 0: every one.
  std::size_t tableColumns = 0;

  std::span<const Column> ColumnsIn(OutputFormat format) const {
    if (format != OutputFormat::kTable || tableColumns == 0) return columns;
    return columns.first(tableColumns);
  }
};

int RunReferenceCommand(const ReferenceCommand& command, int argc, char** argv,
                        const CommandStreams& streams);
