// Arithmetic that can fault. Each operation raises its run-time fault when it is
// evaluated, so a formula written as nested calls faults in its written order.
#pragma once

double Add(double a, double b);       // 205 when the sum is beyond range
double Subtract(double a, double b);  // 205
double Multiply(double a, double b);  // 205
double Divide(double a, double b);    // 200 for b == 0 (0 / 0 too), else 205
double SquareRoot(double a);          // 207 for a < 0; the root of 0 is 0
double Ln(double a);                  // 207 for a <= 0
double Exp(double a);                 // 205 when e^a is beyond range
