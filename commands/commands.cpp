/*
 * Looks argv[0] up among the program's records and hands the whole argument vector to the runner
 * for that kind of command.
 */
#include "commands/commands.h"

#include "commands/engine/calculator_command.h"
#include "commands/engine/command_output.h"
#include "commands/engine/reference_command.h"
#include "commands/program_records.h"

int RunCommand(int argc, char** argv, const CommandStreams& streams) {
  const ProgramRecord* record = FindCommandRecord(argv[0]);
  if (record == nullptr) {
    std::fprintf(streams.err, "soilohms: unknown command '%s'; try 'soilohms --help'\n",
                 WithoutControls(argv[0]).c_str());
    return 2;
  }
  if (record->calculator != nullptr)
    return RunCalculatorCommand(*record->calculator, argc, argv, streams);
  if (record->reference != nullptr)
    return RunReferenceCommand(*record->reference, argc, argv, streams);
  // A record with neither description must have its own entry set, as it is used here without a
  // test.
  return record->own->run(argc, argv, streams);
}
