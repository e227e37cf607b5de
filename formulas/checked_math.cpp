/*
 * Throws faults as a number with a call site, and turns a fault number into words. NotConverged
 * and InvalidOperation hand on the file and line they receive, so the site reported is their
 * caller's.
 */
#include "formulas/checked_math.h"

void RaiseArithmeticFault(int fault, const char* file, int line) {
  throw ArithmeticFault{fault, CodeSite{file, line}};
}

void NotConverged(const char* file, int line) {
  RaiseArithmeticFault(kNotConverged, file, line);
}

void InvalidOperation(const char* file, int line) {
  RaiseArithmeticFault(kInvalidOperation, file, line);
}

const char* ArithmeticFaultText(int fault) {
  switch (fault) {
    case kDivisionByZero:
      return "division by zero";
    case kOutOfRange:
      return "result beyond the floating-point range";
    case kInvalidOperation:
      return "square root of a negative number, or logarithm of zero or a negative number";
    case kNotConverged:
      return "no convergence to the accuracy asked";
    default:
      return "arithmetic fault";
  }
}
