// Each command's entry point, defined beside its description.
#pragma once

#include "commands/commands.h"

int RunOneRodCommand(int argc, char** argv, const CommandStreams& streams);
int RunThreeRodCommand(int argc, char** argv, const CommandStreams& streams);
int RunPlateCommand(int argc, char** argv, const CommandStreams& streams);
int RunRodsCommand(int argc, char** argv, const CommandStreams& streams);
int RunRadialsCommand(int argc, char** argv, const CommandStreams& streams);
int RunWennerCommand(int argc, char** argv, const CommandStreams& streams);
int RunTerrainsCommand(int argc, char** argv, const CommandStreams& streams);
int RunMaterialsCommand(int argc, char** argv, const CommandStreams& streams);
