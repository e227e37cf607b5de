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

  // Every slot set to its axis's first value: in slots in the quantity's own unit, and in
  // written (when given) as written.
  void Start(double* slots, double* written = nullptr);
  // On to the next combination; false, with every slot back at its first value, after the last.
  bool Next(double* slots, double* written = nullptr);
  // True when there is exactly one combination.
  bool Single() const;

 private:
  struct Axis {
    const ValueSet* values;
    int slot;
    std::uint64_t index;
  };
  static void Set(const Axis& axis, double* slots, double* written);

  Axis axes_[kMostAxes] = {};
  int count_ = 0;
};
