// How the input columns of a row are shown: in the units the column names of the program
// carry (length_m, diameter_mm), or each in the unit it was typed in (length_ft,
// diameter_awg), which is how people read them back.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "commands/engine/calculator_options.h"
#include "commands/engine/command_description.h"
#include "commands/engine/command_line.h"
#include "commands/engine/sweep.h"

// By default tables show the typed units, and CSV and JSON, read by programs, the
// program's own.
bool ShowsTypedUnits(UnitsChoice choice, OutputFormat format);

struct ShownInput {
  std::string name;              // of its column
  std::string symbol;            // for charts: "ft", "AWG", "Ω·m"; empty for a count or a name
  int decimals = 0;              // in a table
  bool asWritten = false;        // the values as typed rather than in the quantity's own unit
  bool gauge = false;            // wire gauges, of which 0 to 0000 are written as words
  std::uint64_t valueCount = 0;  // how many values the option takes
};

// A column of values of `quantity` typed in `unit` as a table shows them: named and rounded
// for that unit when it is not metric (spacing_ft), as the column itself otherwise.
ShownInput TypedColumn(const Column& column, Quantity quantity, const Unit& unit);

class ShownInputs {
 public:
  // With typed, an input given in a unit that is not metric is shown in that unit.
  ShownInputs(std::span<const InputOption> options, const ParsedCommandLine& parsed, bool typed);
  ShownInputs(const ShownInputs&) = delete;  // the layouts it makes point into it
  ShownInputs& operator=(const ShownInputs&) = delete;

  const ShownInput& At(int slot) const { return inputs_[slot]; }
  // The input of `slot` is found for each row rather than swept: its value changes with
  // every row, and a table gives it two places more (a count stays whole).
  void ShowFound(int slot, bool whole);
  // The layout with its input columns named and rounded as they are shown.
  RowLayout Apply(RowLayout layout) const;

 private:
  ShownInput inputs_[kMostInputs];
};

// The input cells of a row from the inputs in their own units and as written, for one
// layout, its choices made once.
class InputCells {
 public:
  InputCells(const ShownInputs& shown, const RowLayout& layout);
  // The cells of the slots the case changed; the others keep what the case before put
  // there. An input that takes at most kKeyedValues values is keyed by its value's place.
  // Returns how many cells lead the row unchanged.
  std::size_t Fill(const SweepCase& current, RowCell* cells) const {
    std::size_t same = count_;
    for (std::uint32_t slots = current.changed & shownSlots_; slots != 0; slots &= slots - 1) {
      const int slot = std::countr_zero(slots);
      const std::size_t cell = cellOf_[slot];
      const Source& source = sources_[cell];
      same = std::min(same, cell);
      cells[cell].number = (source.asWritten ? current.written : current.inputs)[slot];
      if (source.gauge) cells[cell].text = ZeroGaugeText(current.written[slot]);
      if (source.keyed) cells[cell].key = static_cast<std::uint32_t>(current.places[slot] + 1);
    }
    return same;
  }

 private:
  struct Source {
    bool asWritten, gauge, keyed;
  };
  Source sources_[kMostInputs] = {};
  std::size_t count_ = 0;
  // The cell of each slot shown, a slot in one cell at most; bit s of shownSlots_ for slot s.
  std::size_t cellOf_[SweepCase::kSlots] = {};
  std::uint32_t shownSlots_ = 0;
};
