#include "commands/commands.h"

#include <string_view>

#include "commands/command_list.h"
#include "commands/command_output.h"

namespace {

constexpr const CalculatorCommand* kCalculators[] = {
    &kOneRodCommand, &kThreeRodCommand, &kPlateCommand,
    &kRodsCommand,   &kRadialsCommand,  &kWennerCommand,
};
constexpr const ReferenceCommand* kReferences[] = {&kTerrainsCommand, &kMaterialsCommand};

}  // namespace

std::span<const CalculatorCommand* const> CalculatorCommands() {
  return kCalculators;
}

std::span<const ReferenceCommand* const> ReferenceCommands() {
  return kReferences;
}

int RunCommand(int argc, char** argv, const CommandStreams& streams) {
  const std::string_view name = argv[0];
  for (const CalculatorCommand* command : kCalculators)
    if (name == command->name) return RunCalculatorCommand(*command, argc, argv, streams);
  for (const ReferenceCommand* command : kReferences)
    if (name == command->name) return RunReferenceCommand(*command, argc, argv, streams);
  if (name == "survey") return RunSurveyCommand(argc, argv, streams);
  if (name == "fall-of-potential") return RunFallOfPotentialCommand(argc, argv, streams);
  if (name == "grid") return RunGridCommand(argc, argv, streams);
  std::fprintf(streams.err, "soilohms: unknown command '%s'; try 'soilohms --help'\n",
               WithoutControls(argv[0]).c_str());
  return 2;
}
