// For tests only: the fault an operation raises.
#pragma once

#include <functional>

#include "formulas/checked_math.h"

// The number of the ArithmeticFault the operation throws; 0 when it throws none.
inline int FaultOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const ArithmeticFault& fault) {
    return fault.fault;
  }
  return 0;
}
