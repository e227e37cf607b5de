// Every combination of the swept options' values, turned like an odometer: the axes in
// the order they were added, the last one turning fastest. A tied axis is no wheel of its
// own: it takes the place of the axis before it, value for value (a reading's spacing and
// its resistance).
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/engine/value_set.h"

// One combination, each option in the slot of its axis: a number in its quantity's own unit
// and as written, an option of names by the index of its name; the place of each value
// among its axis's values; and which slots were set since the combination before.
struct SweepCase {
  static constexpr int kSlots = 32;  // one bit each in `changed`
  double inputs[kSlots] = {};
  double written[kSlots] = {};
  std::size_t names[kSlots] = {};
  std::uint64_t places[kSlots] = {};
  std::uint32_t changed = 0;  // bit s for slot s; every bit after Start

  bool Changed(int slot) const { return (changed >> slot & 1) != 0; }
};

class Sweep {
 public:
  static constexpr int kMostAxes = SweepCase::kSlots;

  // The axis writes its values into slot `slot` of the case Start and Next fill.
  void AddAxis(const ValueSet& values, int slot);
  // An axis that turns with the one added just before it, its i-th value with that one's
  // i-th; false, and nothing added, when there is none before or their sizes differ.
  bool AddTiedAxis(const ValueSet& values, int slot);

  // Every slot set to its axis's first value.
  void Start(SweepCase& current);
  // On to the next combination; false, with every slot back at its first value, after the last.
  // Most steps turn the fastest axis alone, which is why this is inline.
  bool Next(SweepCase& current) {
    current.changed = 0;
    for (int i = count_ - 1; i >= 0; --i) {
      Axis& axis = axes_[i];
      if (axis.tied) continue;
      const bool turned = ++axis.index < axis.size;
      if (!turned) axis.index = 0;
      Set(axis, current);
      // The axes tied to this one follow it straight away in axes_.
      for (int k = i + 1; k < count_ && axes_[k].tied; ++k) {
        axes_[k].index = axis.index;
        Set(axes_[k], current);
      }
      if (turned) return true;
    }
    return false;
  }
  // True when there is exactly one combination.
  bool Single() const;

 private:
  struct Axis {
    const ValueSet* values;
    int slot;
    std::uint64_t size;
    std::uint64_t index;
    bool tied;  // turns with the axis before it
  };
  static void Set(const Axis& axis, SweepCase& current) {
    current.changed |= 1u << axis.slot;
    current.places[axis.slot] = axis.index;
    if (axis.values->OfNames()) {
      current.names[axis.slot] = axis.values->NameAt(axis.index);
      return;
    }
    const double written = axis.values->Written(axis.index);
    current.written[axis.slot] = written;
    current.inputs[axis.slot] = axis.values->InOwnUnit(written);
  }

  Axis axes_[kMostAxes] = {};
  int count_ = 0;
};
