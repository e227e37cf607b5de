/*
 * Adds axes to the odometer and puts it at its first combination; each axis keeps a pointer to its
 * ValueSet, which must therefore outlive the sweep.
 */
#include "commands/engine/sweep.h"

void Sweep::AddAxis(const ValueSet& values, int slot) {
  if (count_ < kMostAxes) axes_[count_++] = Axis{&values, slot, values.Size(), 0, false};
}

bool Sweep::AddTiedAxis(const ValueSet& values, int slot) {
  if (count_ == 0 || count_ == kMostAxes || axes_[count_ - 1].size != values.Size()) return false;
  axes_[count_++] = Axis{&values, slot, values.Size(), 0, true};
  return true;
}

void Sweep::Start(SweepCase& current) {
  // Sets even the bits of slots without an axis.
  current.changed = ~std::uint32_t{0};
  for (int i = 0; i < count_; ++i) {
    axes_[i].index = 0;
    Set(axes_[i], current);
  }
}

bool Sweep::Single() const {
  for (int i = 0; i < count_; ++i)
    if (axes_[i].size != 1) return false;
  return true;
}
