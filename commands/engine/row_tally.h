// What the rows of a sweep met: how many rows each fault and each warning, and the first
// fault; and the one line for each kind that a command ends with.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "commands/engine/command_description.h"
#include "formulas/checked_math.h"

// The faults the screens know, each a kind of its own; any other is the fourth kind.
inline constexpr int kKnownFaults[] = {kDivisionByZero, kOutOfRange, kInvalidOperation};
constexpr int kFaultKinds = 4;

// The kind of a fault number: 0 to 2 for the three the screens know, 3 for any other.
int FaultKind(int fault);
// "error 200: division by zero", as a row gives it.
std::string FaultText(int fault);

// How many rows met each fault and each warning, and the first fault met.
struct Tally {
  std::uint64_t rows = 0;
  int firstFault = 0;
  int faults[kFaultKinds] = {};
  std::uint64_t faultRows[kFaultKinds] = {};
  std::uint64_t warningRows[kMostWarnings] = {};
  std::uint64_t unreachedRows = 0;
  std::string firstUnreached;  // the message for the first target not reached
  std::string unreachedRange;  // where --solve looked; empty: the count search's range
  std::uint64_t notMonotoneRows = 0;
  std::string firstNotMonotone;  // the message for the first --solve that could not choose

  void Count(int fault, unsigned warnings) {
    ++rows;
    if (fault != 0) {
      if (firstFault == 0) firstFault = fault;
      faults[FaultKind(fault)] = fault;
      ++faultRows[FaultKind(fault)];
    }
    for (int i = 0; warnings != 0; ++i, warnings >>= 1)
      if (warnings & 1u) ++warningRows[i];
  }
};

// One line on err for each kind of fault and of warning the rows met.
void ReportTally(const CalculatorCommand& command, const Tally& tally, bool single, std::FILE* err);
