// Inputs shown in the units they were typed in: each command's table names the column for
// the typed unit and rounds its value no coarser than the column's own unit; CSV and JSON
// keep the program's own units unless --units input asks.
#include "commands/engine/shown_inputs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "commands/command_test_support.h"

namespace {

// The first row of a command's table, column name to word.
std::map<std::string, std::string> FirstRow(const std::vector<std::string>& arguments) {
  const CommandRun run = RunCommandInProcess(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = WordsOfLines(run.out);
  std::map<std::string, std::string> row;
  if (lines.size() < 2) return row;
  for (std::size_t j = 0; j < lines[0].size() && j < lines[1].size(); ++j)
    row[lines[0][j]] = lines[1][j];
  return row;
}

TEST(ShownInputs, EachCommandsTableShowsTheTypedUnit) {
  // The places: those of the column's own unit, and as many more as the typed unit is
  // larger in powers of ten, rounded up (inch over millimetre: 1.4, so 2 more).
  const struct {
    std::vector<std::string> arguments;
    const char* column;
    const char* shown;
  } cases[] = {
      {{"one-rod", "--length", "5ft", "--diameter", "0.625in", "--resistance", "50"},
       "length_ft",
       "5.0"},
      {{"one-rod", "--length", "5ft", "--diameter", "0.625in", "--resistance", "50"},
       "diameter_in",
       "0.625"},
      {{"three-rod", "--length", "6ft", "--diameter", "0.625in", "--leads", "0.5", "--ab", "90",
        "--ac", "100", "--bc", "110"},
       "length_ft",
       "6.0"},
      {{"three-rod", "--length", "6ft", "--diameter", "0.625in", "--leads", "0.5", "--ab", "90",
        "--ac", "100", "--bc", "110"},
       "diameter_in",
       "0.63"},
      {{"plate", "--resistivity", "10000ohm-cm", "--side", "3ft"}, "resistivity_ohm_cm", "10000.0"},
      {{"plate", "--resistivity", "10000ohm-cm", "--side", "3ft"}, "side_ft", "3.0"},
      {{"plate", "--resistivity", "5mS/m", "--side", "3"}, "conductivity_ms_m", "5.00"},
      {{"plate", "--resistivity", "0.005S/m", "--side", "3"}, "conductivity_s_m", "0.00500"},
      {{"rods", "--upper-resistivity", "2mS/m", "--lower-resistivity", "50", "--layer-depth", "2",
        "--length", "3", "--diameter", "16", "--spacing", "3"},
       "upper_conductivity_ms_m",
       "2.00"},
      {{"rods", "--resistivity", "100", "--length", "8ft", "--diameter", "0.625in", "--spacing",
        "16ft"},
       "spacing_ft",
       "16.0"},
      {{"radials", "--resistivity", "100", "--length", "33ft", "--diameter", "14awg", "--depth",
        "4in", "--count", "16"},
       "length_ft",
       "33.0"},
      {{"radials", "--resistivity", "100", "--length", "33ft", "--diameter", "14awg", "--depth",
        "4in", "--count", "16"},
       "diameter_awg",
       "14"},
      {{"radials", "--resistivity", "100", "--length", "33ft", "--diameter", "0000awg", "--depth",
        "4in", "--count", "16"},
       "diameter_awg",
       "0000"},
      {{"radials", "--resistivity", "100", "--length", "33ft", "--diameter", "14awg", "--depth",
        "4in", "--count", "16"},
       "depth_in",
       "4.00"},
      {{"radials", "--resistivity", "100", "--length", "10", "--diameter", "0.08in", "--depth",
        "100", "--target", "5"},
       "diameter_in",
       "0.080"},
      {{"wenner", "--spacing", "10ft", "--resistance", "5", "--pin-depth", "6in"},
       "spacing_ft",
       "10.00"},
      {{"wenner", "--spacing", "10ft", "--resistance", "5", "--pin-depth", "6in"},
       "pin_depth_in",
       "6.00"},
      // Metric units look as they always have, as do results.
      {{"radials", "--resistivity", "100", "--length", "500cm", "--diameter", "0.2cm", "--depth",
        "10cm", "--count", "16"},
       "length_m",
       "5.0"},
      {{"radials", "--resistivity", "100", "--length", "500cm", "--diameter", "0.2cm", "--depth",
        "10cm", "--count", "16"},
       "depth_mm",
       "100"},
      {{"plate", "--resistivity", "100ohm-m", "--side", "3ft"}, "resistivity_ohm_m", "100.0"},
      // --units si shows the program's own units in a table too: 33 ft is 10.0584 m.
      {{"radials", "--resistivity", "100", "--length", "33ft", "--diameter", "14awg", "--depth",
        "4in", "--count", "16", "--units", "si"},
       "length_m",
       "10.1"},
      {{"radials", "--resistivity", "100", "--length", "33ft", "--diameter", "14awg", "--depth",
        "4in", "--count", "16", "--units", "si"},
       "depth_mm",
       "102"},
  };
  for (const auto& c : cases) {
    const auto row = FirstRow(c.arguments);
    const auto found = row.find(c.column);
    ASSERT_NE(found, row.end()) << c.arguments[0] << " " << c.arguments[2] << ": no " << c.column;
    EXPECT_EQ(found->second, c.shown) << c.arguments[0] << " " << c.column;
  }
}

TEST(ShownInputs, CsvAndJsonKeepTheProgramsUnitsUnlessAsked) {
  const std::vector<std::string> study = {"radials", "--resistivity", "100",     "--length",
                                          "33ft",    "--diameter",    "0000awg", "--depth",
                                          "2.5in",   "--count",       "4"};
  const auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> arguments = study;
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunCommandInProcess(arguments);
  };
  // 33 ft = 10.0584 m and 2.5 in = 63.5 mm exactly in decimal; 0000 AWG is 0.127 mm x 92 =
  // 11.684 mm, which that product of doubles gives as 11.684000000000001, every digit kept.
  const auto starts = [](const std::string& text, const std::string& start) {
    return text.substr(0, start.size()) == start;
  };
  EXPECT_PRED2(starts, run({"--format", "csv"}).out,
               "resistivity_ohm_m,length_m,diameter_mm,depth_mm,count,resistance_ohm,disk_ohm\r\n"
               "100,10.0584,11.684000000000001,63.5,4,");
  EXPECT_PRED2(starts, run({"--format", "csv", "--units", "input"}).out,
               "resistivity_ohm_m,length_ft,diameter_awg,depth_in,count,resistance_ohm,disk_ohm\r\n"
               "100,33,-3,2.5,4,");
  EXPECT_PRED2(starts, run({"--format", "json", "--units", "input"}).out,
               R"({"resistivity_ohm_m":100,"length_ft":33,"diameter_awg":-3,"depth_in":2.5,)"
               R"("count":4,)");
}

// A conductivity works as the resistivity it is the reciprocal of, and CSV gives that
// resistivity in the program's own unit: 1 / 0.005 S/m = 1000 / 5 mS/m = 200 ohm-m.
TEST(ShownInputs, AConductivityIsItsResistivity) {
  const auto csv = [](const char* resistivity) {
    return RunCommandInProcess(
               {"plate", "--resistivity", resistivity, "--side", "3", "--format", "csv"})
        .out;
  };
  const std::string byResistivity = csv("200");
  EXPECT_EQ(byResistivity.substr(0, 22), "resistivity_ohm_m,side");
  EXPECT_EQ(csv("5mS/m"), byResistivity);
  EXPECT_EQ(csv("0.005S/m"), byResistivity);
}

TEST(ShownInputs, UnitsTakesSiOrInputOnce) {
  const std::vector<std::string> base = {"plate", "--resistivity", "100", "--side", "1"};
  const struct {
    std::vector<std::string> extra;
    const char* message;
  } cases[] = {
      {{"--units", "metric"},
       "soilohms plate: --units 'metric': not a choice of units; try si or input\n"},
      {{"--units", "si", "--units", "si"}, "soilohms plate: --units given twice\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = base;
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string(c.message).size()), c.message);
  }
  const CommandRun table = RunCommandInProcess({"terrains", "--units", "si"});
  EXPECT_EQ(table.status, 2);
}

}  // namespace
