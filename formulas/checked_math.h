// Arithmetic that can fault. Each operation throws an ArithmeticFault when it is
// evaluated. No operation takes two arguments that can fault, and every formula passes
// at most one argument per call that can itself fault, so the first fault raised is the
// first one in the formula as written, whatever order the compiler evaluates arguments in.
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
