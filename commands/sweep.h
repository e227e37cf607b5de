// Every combination of the swept options' values, turned like an odometer: the axes in
// the order they were added, the last one turning fastest.
#pragma once

#include <cstddef>
#include <cstdint>

#include "commands/value_set.h"

// One combination, each option in the slot of its axis: a number in its quantity's own unit
// and as written, an option of names by the index of its name; and the place of each value
// among its axis's values.
struct SweepCase {
  static constexpr int kSlots = 8;
  double inputs[kSlots] = {};
  double written[kSlots] = {};
  std::size_t names[kSlots] = {};
  std::uint64_t places[kSlots] = {};
};

class Sweep {
 public:
  static constexpr int kMostAxes = SweepCase::kSlots;

  // The axis writes its values into slot `slot` of the case Start and Next fill.
  void AddAxis(const ValueSet& values, int slot);

  // Every slot set to its axis's first value.
  void Start(SweepCase& current);
  // On to the next combination; false, with every slot back at its first value, after the last.
  bool Next(SweepCase& current);
  // True when there is exactly one combination.
  bool Single() const;

 private:
  struct Axis {
    const ValueSet* values;
    int slot;
    std::uint64_t index;
  };
  static void Set(const Axis& axis, SweepCase& current);

  Axis axes_[kMostAxes] = {};
  int count_ = 0;
};
