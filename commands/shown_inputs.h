// How the input columns of a row are shown: in the units the column names of the program
// carry (length_m, diameter_mm), or each in the unit it was typed in (length_ft,
// diameter_awg), which is how people read them back.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands/calculator_command.h"
#include "commands/calculator_options.h"
#include "commands/command_line.h"

// By default tables show the typed units, and CSV and JSON, read by programs, the
// program's own.
bool ShowsTypedUnits(UnitsChoice choice, OutputFormat format);

struct ShownInput {
  std::string name;        // of its column
  std::string symbol;      // for charts: "ft", "AWG", "Ω·m"; empty for a count or a name
  int decimals = 0;        // in a table
  bool asWritten = false;  // the values as typed rather than in the quantity's own unit
  bool gauge = false;      // wire gauges, of which 0 to 0000 are written as words
};

class ShownInputs {
 public:
  // With typed, an input given in a unit that is not metric is shown in that unit.
  ShownInputs(std::span<const InputOption> options, const ParsedCommandLine& parsed, bool typed);
  ShownInputs(const ShownInputs&) = delete;  // the layouts it makes point into it
  ShownInputs& operator=(const ShownInputs&) = delete;

  const ShownInput& At(int slot) const { return inputs_[slot]; }
  // The layout with its input columns named and rounded as they are shown.
  RowLayout Apply(RowLayout layout) const;
  // The input cells of a row from the inputs in their own units and as written.
  void FillCells(const RowLayout& layout, const double* inputs, const double* written,
                 RowCell* cells) const;

 private:
  ShownInput inputs_[kMostInputs];
};
