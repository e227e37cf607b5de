// The values one option takes: a single value, a list or a range, each value as written
// and turned into the quantity's own unit when it is read out.
#pragma once

#include <cstdint>
#include <vector>

#include "commands/quantity.h"

class ValueSet {
 public:
  ValueSet() = default;
  static ValueSet List(std::vector<double> written, Unit unit);
  // FIRST + i * STEP for i below count; the last value is LAST itself when lastReached.
  static ValueSet Range(double first, double step, double last, std::uint64_t count,
                        bool lastReached, Unit unit);

  std::uint64_t Size() const { return range_ ? count_ : list_.size(); }
  // Value i in the quantity's own unit (millimetres for a gauge).
  double At(std::uint64_t i) const { return InOwnUnit(Written(i)); }
  // Value i as written, before the unit is applied.
  double Written(std::uint64_t i) const;
  const Unit& unit() const { return unit_; }

 private:
  double InOwnUnit(double written) const;

  std::vector<double> list_;
  bool range_ = false;
  double first_ = 0, step_ = 0, last_ = 0;
  std::uint64_t count_ = 0;
  bool lastReached_ = false;
  Unit unit_;
};
