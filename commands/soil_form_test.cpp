// Which soil a command line gives rods and radials, read as getopt_long reads options: an
// abbreviation of an option both forms take (--units, --log) marks neither form, and an
// option that only one form has marks that one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command_test_support.h"

namespace {

const std::vector<std::string> kRod = {"--length", "3", "--diameter", "16", "--spacing", "3"};
const std::vector<std::string> kLayers = {"--upper-resistivity", "300", "--lower-resistivity", "50",
                                          "--layer-depth",       "1.5"};

std::vector<std::string> Rods(std::vector<std::string> soil, std::vector<std::string> rest) {
  std::vector<std::string> arguments = {"rods"};
  arguments.insert(arguments.end(), soil.begin(), soil.end());
  arguments.insert(arguments.end(), kRod.begin(), kRod.end());
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  return arguments;
}

TEST(SoilForm, AbbreviationsAreReadInTheFormTheOtherOptionsGive) {
  const struct {
    std::vector<std::string> arguments;
    std::string headerStart;
  } cases[] = {
      {Rods({"--resistivity", "100"}, {"--format", "csv", "--u", "si"}), "resistivity_ohm_m,"},
      {Rods({"--re", "100"}, {"--fo=csv"}), "resistivity_ohm_m,"},
      {Rods(kLayers, {"--format", "csv", "--un=si"}), "upper_resistivity_ohm_m,"},
      {Rods({"--up", "300", "--lower", "50", "--lay", "1.5"}, {"--format", "csv"}),
       "upper_resistivity_ohm_m,"},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCommandInProcess(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, c.headerStart.size()), c.headerStart) << run.out;
  }
}

TEST(SoilForm, MistakesGetTheMessageOfTheFormGiven) {
  const std::string both =
      " cannot be given together: give the soil as one resistivity or as two layers "
      "(--upper-resistivity, --lower-resistivity and --layer-depth)";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      // --lo is --log to a rod in one soil, and refused there only for want of --plot.
      {Rods({"--resistivity", "100"}, {"--lo", "y"}),
       "--log chooses what a chart draws; give --plot too"},
      {Rods(kLayers, {"--lo", "y"}), "ambiguous option '--lo': --lower-resistivity or --log"},
      {Rods(kLayers, {"--u=si"}), "ambiguous option '--u': --upper-resistivity or --units"},
      {Rods({"--re", "100", "--up", "300"}, {}), "--resistivity and --upper-resistivity" + both},
      {{"radials", "--layer-depth=1", "--resistivity", "2"},
       "--resistivity and --layer-depth" + both},
  };
  for (const auto& c : cases) {
    const CommandRun run = RunCommandInProcess(c.arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "soilohms " + c.arguments[0] + ": " + c.message + "\n");
  }
}

}  // namespace
