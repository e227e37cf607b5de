// Each command's description, defined beside its arithmetic, for the program's records.
#pragma once

#include <span>

#include "commands/engine/command_description.h"
#include "commands/engine/command_streams.h"

extern const CalculatorCommand kOneRodCommand;
extern const CalculatorCommand kThreeRodCommand;
extern const CalculatorCommand kPlateCommand;
extern const CalculatorCommand kRodsCommand;
extern const CalculatorCommand kRadialsCommand;
extern const CalculatorCommand kWennerCommand;
extern const ReferenceCommand kTerrainsCommand;
extern const ReferenceCommand kMaterialsCommand;
extern const OwnCommand kSurveyCommand;
extern const OwnCommand kFallOfPotentialCommand;
extern const OwnCommand kGridCommand;

// soilohms survey, which fits readings rather than sweeping cases, and its options: it takes
// --format, --plot and --help besides, and none of a sweep's.
int RunSurveyCommand(int argc, char** argv, const CommandStreams& streams);
std::span<const InputOption> SurveyOptions();

// soilohms fall-of-potential, an electrode's resistance from the readings of a traverse,
// and its options, taken as survey takes its own.
int RunFallOfPotentialCommand(int argc, char** argv, const CommandStreams& streams);
std::span<const InputOption> FallOfPotentialOptions();

// soilohms grid, a substation's ground grid against the limits of IEEE Std 80, whose
// options and columns are in grid_options.h.
int RunGridCommand(int argc, char** argv, const CommandStreams& streams);
