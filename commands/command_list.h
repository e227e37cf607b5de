// Each command's description, defined beside its arithmetic; RunCommand finds them by name.
#pragma once

#include "commands/calculator_command.h"
#include "commands/reference_command.h"

extern const CalculatorCommand kOneRodCommand;
extern const CalculatorCommand kThreeRodCommand;
extern const CalculatorCommand kPlateCommand;
extern const CalculatorCommand kRodsCommand;
extern const CalculatorCommand kRadialsCommand;
extern const CalculatorCommand kWennerCommand;
extern const ReferenceCommand kTerrainsCommand;
extern const ReferenceCommand kMaterialsCommand;

// soilohms survey, which fits readings rather than sweeping cases.
int RunSurveyCommand(int argc, char** argv, const CommandStreams& streams);
