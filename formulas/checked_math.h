// Arithmetic that can fault. Each operation throws an ArithmeticFault instead of giving a
// result it cannot give (the cases are listed below). No call in the formulas has more than
// one argument that can itself fault, and the screens pass them plain values, so the first
// fault raised is the first one in the formula as written, whatever order the compiler
// evaluates arguments in.
#pragma once

#include <cmath>

#include "elementary/elementary.h"

enum ArithmeticFaultNumber {
  kDivisionByZero = 200,
  kOutOfRange = 205,
  kInvalidOperation = 207,
  // Not one of the screens': an iterative method (layered soil) that did not reach its
  // accuracy, which gives no figure rather than a wrong one.
  kNotConverged = 208,
};

// Where in the source an operation was called, to name where it faulted. A place in the
// source rather than in the machine code, so that every build names a fault alike.
struct CodeSite {
  const char* file;
  int line;
};

struct ArithmeticFault {
  int fault;  // one of ArithmeticFaultNumber
  CodeSite site;
};

// Each operation takes its caller's file and line, which callers leave to the compiler.
// The faults each can raise:
//   Add, Subtract, Multiply: 205 when the result is beyond range
//   Divide: 200 for b == 0 (0 / 0 too), else 205
//   SquareRoot: 207 for a < 0; the root of 0 is 0
//   Ln: 207 for a <= 0
//   Exp: 205 when e^a is beyond range
// They are inline, as a formula makes dozens of them for every row of a sweep.

// Throws the fault, as raised at the caller's file and line.
[[noreturn]] void RaiseArithmeticFault(int fault, const char* file, int line);

inline double Add(double a, double b, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
  if (!std::isfinite(a + b)) RaiseArithmeticFault(kOutOfRange, file, line);
  return a + b;
}

inline double Subtract(double a, double b, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
  if (!std::isfinite(a - b)) RaiseArithmeticFault(kOutOfRange, file, line);
  return a - b;
}

inline double Multiply(double a, double b, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
  if (!std::isfinite(a * b)) RaiseArithmeticFault(kOutOfRange, file, line);
  return a * b;
}

inline double Divide(double a, double b, const char* file = __builtin_FILE(),
                     int line = __builtin_LINE()) {
  if (b == 0) RaiseArithmeticFault(kDivisionByZero, file, line);
  if (!std::isfinite(a / b)) RaiseArithmeticFault(kOutOfRange, file, line);
  return a / b;
}

inline double SquareRoot(double a, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE()) {
  if (a < 0) RaiseArithmeticFault(kInvalidOperation, file, line);
  return std::sqrt(a);
}

inline double Ln(double a, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (a <= 0) RaiseArithmeticFault(kInvalidOperation, file, line);
  return elementary::log(a);
}

inline double Exp(double a, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  const double result = elementary::exp(a);
  if (!std::isfinite(result)) RaiseArithmeticFault(kOutOfRange, file, line);
  return result;
}

// Raises kNotConverged at the caller.
[[noreturn]] void NotConverged(const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Raises kInvalidOperation at the caller: inputs no formula can take.
[[noreturn]] void InvalidOperation(const char* file = __builtin_FILE(),
                                   int line = __builtin_LINE());

// The fault's name in words, for messages: "division by zero", ...
const char* ArithmeticFaultText(int fault);
