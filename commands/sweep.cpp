#include "commands/sweep.h"

void Sweep::AddAxis(const ValueSet& values, int slot) {
  if (count_ < kMostAxes) axes_[count_++] = Axis{&values, slot, 0};
}

void Sweep::Start(double* slots) {
  for (int i = 0; i < count_; ++i) {
    axes_[i].index = 0;
    slots[axes_[i].slot] = axes_[i].values->At(0);
  }
}

bool Sweep::Next(double* slots) {
  for (int i = count_ - 1; i >= 0; --i) {
    Axis& axis = axes_[i];
    if (++axis.index < axis.values->Size()) {
      slots[axis.slot] = axis.values->At(axis.index);
      return true;
    }
    axis.index = 0;
    slots[axis.slot] = axis.values->At(0);
  }
  return false;
}

bool Sweep::Single() const {
  for (int i = 0; i < count_; ++i)
    if (axes_[i].values->Size() != 1) return false;
  return true;
}
