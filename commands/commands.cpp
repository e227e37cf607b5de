#include "commands/commands.h"

#include <string_view>

#include "commands/command_list.h"

namespace {

struct CommandEntry {
  std::string_view name;
  int (*run)(int argc, char** argv, const CommandStreams& streams);
};

constexpr CommandEntry kCommands[] = {
    {"one-rod", RunOneRodCommand},    {"three-rod", RunThreeRodCommand},
    {"plate", RunPlateCommand},       {"rods", RunRodsCommand},
    {"radials", RunRadialsCommand},   {"wenner", RunWennerCommand},
    {"terrains", RunTerrainsCommand}, {"materials", RunMaterialsCommand},
};

}  // namespace

int RunCommand(int argc, char** argv, const CommandStreams& streams) {
  for (const CommandEntry& command : kCommands)
    if (command.name == argv[0]) return command.run(argc, argv, streams);
  std::fprintf(streams.err, "soilohms: unknown command '%s'; try 'soilohms --help'\n", argv[0]);
  return 2;
}
