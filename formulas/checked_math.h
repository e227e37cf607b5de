// Arithmetic that can fault. Each operation throws an ArithmeticFault instead of giving a
// result it cannot give (the cases are listed below). No call in the formulas has more than
// one argument that can itself fault, and the screens pass them plain values, so the first
// fault raised is the first one in the formula as written, whatever order the compiler
// evaluates arguments in.
#pragma once

enum ArithmeticFaultNumber {
  kDivisionByZero = 200,
  kOutOfRange = 205,
  kInvalidOperation = 207,
};

struct ArithmeticFault {
  int fault;         // one of ArithmeticFaultNumber
  const void* site;  // the code that called the operation, to name where it faulted
};

double Add(double a, double b);       // 205 when the sum is beyond range
double Subtract(double a, double b);  // 205
double Multiply(double a, double b);  // 205
double Divide(double a, double b);    // 200 for b == 0 (0 / 0 too), else 205
double SquareRoot(double a);          // 207 for a < 0; the root of 0 is 0
double Ln(double a);                  // 207 for a <= 0
double Exp(double a);                 // 205 when e^a is beyond range

// The fault's name in words, for messages: "division by zero", ...
const char* ArithmeticFaultText(int fault);
