/*
 * Runs every case of a sweep in turn, stopping early once the output reports an error.
 */
#include "commands/engine/case_writer.h"

void WriteCases(CaseWriter& writer, Sweep& sweep, Tally& tally, const OutputBuffer& out) {
  SweepCase current;
  sweep.Start(current);
  do {
    writer.WriteCase(current, tally);
  } while (out.error() == 0 && sweep.Next(current));
}
