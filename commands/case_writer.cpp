#include "commands/case_writer.h"

void WriteCases(CaseWriter& writer, Sweep& sweep, Tally& tally, const OutputBuffer& out) {
  double inputs[kMostInputs] = {};
  double written[kMostInputs] = {};
  sweep.Start(inputs, written);
  do {
    writer.WriteCase(inputs, written, tally);
  } while (out.error() == 0 && sweep.Next(inputs, written));
}
