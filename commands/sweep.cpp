#include "commands/sweep.h"

void Sweep::AddAxis(const ValueSet& values, int slot) {
  if (count_ < kMostAxes) axes_[count_++] = Axis{&values, slot, 0};
}

void Sweep::Set(const Axis& axis, SweepCase& current) {
  current.places[axis.slot] = axis.index;
  if (axis.values->OfNames()) {
    current.names[axis.slot] = axis.values->NameAt(axis.index);
    return;
  }
  current.inputs[axis.slot] = axis.values->At(axis.index);
  current.written[axis.slot] = axis.values->Written(axis.index);
}

void Sweep::Start(SweepCase& current) {
  for (int i = 0; i < count_; ++i) {
    axes_[i].index = 0;
    Set(axes_[i], current);
  }
}

bool Sweep::Next(SweepCase& current) {
  for (int i = count_ - 1; i >= 0; --i) {
    Axis& axis = axes_[i];
    if (++axis.index < axis.values->Size()) {
      Set(axis, current);
      return true;
    }
    axis.index = 0;
    Set(axis, current);
  }
  return false;
}

bool Sweep::Single() const {
  for (int i = 0; i < count_; ++i)
    if (axes_[i].values->Size() != 1) return false;
  return true;
}
