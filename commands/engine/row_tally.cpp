/*
 * Turns the counts a run has gathered into closing lines on the error stream, one for each kind of
 * trouble met, and supplies the fault numbering the tally counts by. Each line is built for two
 * cases, a sweep, which says how many rows were affected, and a single case, which leaves that
 * part out.
 */
#include "commands/engine/row_tally.h"

#include "formulas/checked_math.h"

namespace {

// " 2 of 16 rows" for a sweep, "" for a single case.
std::string RowsPart(std::uint64_t rows, const Tally& tally, bool single) {
  if (single) return "";
  std::string text = " ";  // appended piece by piece: GCC 12 at -O3 misjudges "a" + string
  text += std::to_string(rows);
  text += " of ";
  text += std::to_string(tally.rows);
  text += " rows";
  return text;
}

}  // namespace

int FaultKind(int fault) {
  // The index in kKnownFaults is the kind, so the order there fixes which slot of the tally a
  // fault is counted in.
  for (int kind = 0; kind < 3; ++kind)
    if (kKnownFaults[kind] == fault) return kind;
  return 3;
}

std::string FaultText(int fault) {
  return "error " + std::to_string(fault) + ": " + ArithmeticFaultText(fault);
}

void ReportTally(const CalculatorCommand& command, const Tally& tally, bool single,
                 std::FILE* err) {
  for (int kind = 0; kind < kFaultKinds; ++kind) {
    if (tally.faultRows[kind] == 0) continue;
    const int fault = tally.faults[kind];
    const std::string rows = RowsPart(tally.faultRows[kind], tally, single);
    // A sweep gives "soilohms NAME: 2 of 16 rows not worked out: division by zero (run-time error
    // 200)"; a single case goes straight from the name to the fault.
    std::fprintf(err, "soilohms %s:%s%s %s (run-time error %d)\n", command.name, rows.c_str(),
                 single ? "" : " not worked out:", ArithmeticFaultText(fault), fault);
  }
  // command.target is read only for a sweep with an empty unreachedRange, so it must be set in
  // that case.
  if (tally.unreachedRows > 0) {
    const std::string rows = RowsPart(tally.unreachedRows, tally, single);
    if (single)
      std::fprintf(err, "soilohms %s: %s\n", command.name, tally.firstUnreached.c_str());
    else
      std::fprintf(
          err, "soilohms %s:%s: the target cannot be reached %s\n", command.name, rows.c_str(),
          tally.unreachedRange.empty() ? command.target->range : tally.unreachedRange.c_str());
  }
  if (tally.notMonotoneRows > 0) {
    const std::string rows = RowsPart(tally.notMonotoneRows, tally, single);
    std::fprintf(err, "soilohms %s:%s%s %s\n", command.name, rows.c_str(), single ? "" : ":",
                 tally.firstNotMonotone.c_str());
  }
  // Bit i of the mask given to Tally::Count is warnings[i] here, so the two orders must agree.
  for (std::size_t i = 0; i < command.warnings.size(); ++i) {
    if (tally.warningRows[i] == 0) continue;
    const std::string rows = RowsPart(tally.warningRows[i], tally, single);
    std::fprintf(err, "soilohms %s: warning%s%s: %s\n", command.name, single ? "" : " for",
                 rows.c_str(), command.warnings[i]);
  }
}
