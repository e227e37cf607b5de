// Every combination of the swept options' values, turned like an odometer: the axes in
// the order they were added, the last one turning fastest.
#pragma once

#include <cstdint>

#include "commands/value_set.h"

class Sweep {
 public:
  static constexpr int kMostAxes = 16;

  // The axis writes its values into slot `slot` of the array Start and Next fill.
  void AddAxis(const ValueSet& values, int slot);

  // Every slot set to its axis's first value.
  void Start(double* slots);
  // On to the next combination; false, with every slot back at its first value, after the last.
  bool Next(double* slots);
  // True when there is exactly one combination.
  bool Single() const;

 private:
  struct Axis {
    const ValueSet* values;
    int slot;
    std::uint64_t index;
  };
  Axis axes_[kMostAxes] = {};
  int count_ = 0;
};
