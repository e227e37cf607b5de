// The values one option takes: a single value, a list or a range, each value as written
// and turned into the quantity's own unit when it is read out; or, for an option that
// takes names, the indexes of the names given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "commands/engine/quantity.h"

class ValueSet {
 public:
  ValueSet() = default;
  static ValueSet List(std::vector<double> written, Unit unit);
  // FIRST + i * STEP for i below count; the last value is LAST itself when lastReached.
  static ValueSet Range(double first, double step, double last, std::uint64_t count,
                        bool lastReached, Unit unit);
  static ValueSet Names(std::vector<std::size_t> indexes);

  std::uint64_t Size() const { return range_ ? count_ : names_ ? indexes_.size() : list_.size(); }
  bool OfNames() const { return names_; }
  // The index of name i, of a set OfNames.
  std::size_t NameAt(std::uint64_t i) const { return indexes_[static_cast<std::size_t>(i)]; }
  // Value i in the quantity's own unit (millimetres for a gauge).
  double At(std::uint64_t i) const { return InOwnUnit(Written(i)); }
  // Value i as written, before the unit is applied.
  double Written(std::uint64_t i) const {
    if (!range_) return list_[static_cast<std::size_t>(i)];  // a list is no longer than memory
    if (lastReached_ && i + 1 == count_) return last_;
    return first_ + static_cast<double>(i) * step_;
  }
  // A value as written turned into the quantity's own unit.
  double InOwnUnit(double written) const { return ToOwnUnit(unit_, written); }
  const Unit& unit() const { return unit_; }

 private:
  std::vector<double> list_;
  std::vector<std::size_t> indexes_;
  bool range_ = false, names_ = false;
  double first_ = 0, step_ = 0, last_ = 0;
  std::uint64_t count_ = 0;
  bool lastReached_ = false;
  Unit unit_;
};
