#include "commands/engine/shown_inputs.h"

#include <algorithm>
#include <cmath>

#include "elementary/elementary.h"

bool ShowsTypedUnits(UnitsChoice choice, OutputFormat format) {
  if (choice == UnitsChoice::kDefault) return format == OutputFormat::kTable;
  return choice == UnitsChoice::kInput;
}

namespace {

// The column's name with the ending of the quantity's own unit replaced by the typed one's;
// a conductivity's column says so: upper_conductivity_ms_m.
std::string TypedName(std::string_view name, std::string_view ownSuffix, const Unit& unit) {
  if (name.ends_with(ownSuffix)) name.remove_suffix(ownSuffix.size());
  std::string typed(name);
  constexpr std::string_view kResistivity = "resistivity";
  if (const std::size_t at = typed.find(kResistivity); unit.reciprocal && at != std::string::npos)
    typed.replace(at, kResistivity.size(), "conductivity");
  return typed.append(unit.columnSuffix);
}

// The places of the quantity's own unit, and as many more as the typed unit is larger in
// powers of ten, rounded up, so that no value is shown coarser than in the own unit: a
// diameter in whole millimetres is shown in hundredths of an inch, a length in tenths of a
// metre in tenths of a foot. Gauges are whole numbers.
int TypedDecimals(int ownDecimals, const Unit& unit) {
  if (unit.gauge) return 0;
  if (unit.decimals >= 0) return unit.decimals;
  const double powers = std::ceil(elementary::log10(unit.multiply / unit.divide));
  return ownDecimals + std::max(0, static_cast<int>(powers));
}

}  // namespace

ShownInput TypedColumn(const Column& column, Quantity quantity, const Unit& unit) {
  const QuantityText& text = TextOf(quantity);
  if (unit.columnSuffix == nullptr) return {column.name, text.symbol, column.decimals};
  return {TypedName(column.name, text.columnSuffix, unit), unit.symbol,
          TypedDecimals(column.decimals, unit), true, unit.gauge};
}

namespace {

ShownInput Shown(const InputOption& option, const ValueSet& values, bool typed) {
  if (!typed) return {option.column.name, TextOf(option.quantity).symbol, option.column.decimals};
  return TypedColumn(option.column, option.quantity, values.unit());
}

}  // namespace

ShownInputs::ShownInputs(std::span<const InputOption> options, const ParsedCommandLine& parsed,
                         bool typed) {
  for (std::size_t slot = 0; slot < options.size(); ++slot) {
    inputs_[slot] = Shown(options[slot], parsed.values[slot], typed);
    inputs_[slot].valueCount = parsed.values[slot].Size();
  }
}

void ShownInputs::ShowFound(int slot, bool whole) {
  inputs_[slot].valueCount = ~std::uint64_t{0};
  if (!whole) inputs_[slot].decimals += 2;
}

RowLayout ShownInputs::Apply(RowLayout layout) const {
  for (std::size_t cell = 0; cell < layout.inputCount; ++cell) {
    const ShownInput& shown = inputs_[layout.slots[cell]];
    layout.columns[cell].name = shown.name.c_str();
    layout.columns[cell].decimals = shown.decimals;
  }
  return layout;
}

InputCells::InputCells(const ShownInputs& shown, const RowLayout& layout)
    : count_(layout.inputCount) {
  for (std::size_t cell = 0; cell < count_; ++cell) {
    const int slot = layout.slots[cell];
    const ShownInput& input = shown.At(slot);
    sources_[cell] = {input.asWritten, input.gauge, input.valueCount <= kKeyedValues};
    cellOf_[slot] = cell;
    shownSlots_ |= 1u << slot;
  }
}
