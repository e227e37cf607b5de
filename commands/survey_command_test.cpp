// soilohms survey as a script meets it: the fit of readings given as lists or as CSV, the
// uniform case, the residuals, and one line with status 2 for every reading it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "commands/command_test_support.h"

namespace {

// Wenner readings of soil of 300 ohm-m down to 1.5 m over 50 ohm-m, at 1 to 64 ft: the
// resistances from Sunde's series summed by hand to six figures (rho_a / (2 pi a)).
constexpr const char* kSpacingsFt = "1,2,4,8,16,32,64ft";
constexpr const char* kResistances = "156.023,76.0905,33.0383,10.0594,2.31023,0.857049,0.412212";

std::map<std::string, double> JsonNumbers(const std::string& line) {
  std::map<std::string, double> values;
  for (std::size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at)) {
    const std::size_t end = line.find('"', at + 1);
    const std::string key = line.substr(at + 1, end - at - 1);
    const std::size_t colon = end + 1;
    if (line.compare(colon, 5, ":null") != 0)
      values[key] = std::strtod(line.c_str() + colon + 1, nullptr);
    at = line.find(',', colon);
    if (at == std::string::npos) break;
  }
  return values;
}

TEST(SurveyCommand, FitsTheSoilThatMadeTheReadings) {
  const CommandRun run = RunCommandInProcess(
      {"survey", "--spacing", kSpacingsFt, "--resistance", kResistances, "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto fit = JsonNumbers(run.out);
  EXPECT_NEAR(fit.at("upper_resistivity_ohm_m"), 300, 0.3);
  EXPECT_NEAR(fit.at("lower_resistivity_ohm_m"), 50, 0.05);
  EXPECT_NEAR(fit.at("layer_depth_m"), 1.5, 0.0015);
  EXPECT_NEAR(fit.at("k"), (50.0 - 300) / (50 + 300), 1e-3);
  EXPECT_LT(fit.at("rms_error_pct"), 0.01);
  EXPECT_EQ(fit.at("readings"), 7);
}

TEST(SurveyCommand, ReadsTheReadingsFromCsvAsASpreadsheetWritesThem) {
  // Each dialect is read in readings_csv_test; here two of them reach the fit alike. A
  // byte-order mark, CRLF line ends, a quoted header, another column, a blank line; and
  // semicolons with decimal commas under headings with their units in brackets.
  const std::string files[] = {
      "\xEF\xBB\xBF\"site\",\"spacing_ft\",resistance_ohm\r\nA,1,156.023\r\nA,2,76.0905\r\n"
      "A,4,33.0383\r\n\r\nA,8,10.0594\r\nA,16,2.31023\r\nA,32,0.857049\r\nA,64,0.412212\r\n",
      "Spacing (ft);Resistance (ohm)\n1;156,023\n2;76,0905\n4;33,0383\n8;10,0594\n16;2,31023\n"
      "32;0,857049\n64;0,412212\n"};
  const CommandRun fromLists = RunCommandInProcess(
      {"survey", "--spacing", kSpacingsFt, "--resistance", kResistances, "--format", "json"});
  ASSERT_EQ(fromLists.status, 0) << fromLists.err;
  for (const std::string& csv : files) {
    const std::string path = ::testing::TempDir() + "survey_readings.csv";
    std::ofstream(path, std::ios::binary) << csv;
    const CommandRun fromFile =
        RunCommandInProcess({"survey", "--readings", path, "--format", "json"});
    std::remove(path.c_str());
    EXPECT_EQ(fromFile.status, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromLists.out) << csv;
  }
}

TEST(SurveyCommand, UniformReadingsGiveAUniformSoilAndSaySo) {
  // rho = 2 pi a R = 120 ohm-m at every spacing, within a per cent either way.
  const CommandRun run = RunCommandInProcess({"survey", "--spacing", "1,2,4,8,16", "--resistance",
                                              "19.290,9.454,4.822,2.363,1.203", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string row = run.out.substr(run.out.find('\n') + 1);
  const double upper = std::strtod(row.c_str(), nullptr);
  EXPECT_NEAR(upper, 120, 1.2);
  EXPECT_EQ(row.substr(0, row.find(',')), row.substr(row.find(',') + 1, row.find(',')))
      << "both resistivities the same";
  EXPECT_NE(row.find(",,"), std::string::npos) << "no layer depth: " << row;
  EXPECT_EQ(run.err,
            "soilohms survey: warning: the readings show no second layer within their scatter; "
            "the soil is taken as uniform\n");
}

TEST(SurveyCommand, ResidualsGiveOneRowPerReading) {
  const CommandRun run = RunCommandInProcess({"survey", "--spacing", kSpacingsFt, "--resistance",
                                              kResistances, "--residuals", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = WordsOfLines(run.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(run.out.substr(0, run.out.find('\r')),
            "spacing_m,resistance_ohm,apparent_ohm_m,fitted_ohm_m,residual_pct");
  // 1 ft = 0.3048 m; rho_a = 2 pi 0.3048 156.023.
  const std::string first = run.out.substr(run.out.find('\n') + 1);
  EXPECT_EQ(first.substr(0, first.find(',')), "0.3048");
  const double apparent = std::strtod(first.c_str() + first.find(',', 7) + 1, nullptr);
  EXPECT_NEAR(apparent, 2 * M_PI * 0.3048 * 156.023, 1e-9);
}

TEST(SurveyCommand, ReadingsItCannotUseGetOneLineAndStatus2) {
  const std::string missing = ::testing::TempDir() + "no_such_readings.csv";
  const std::string bad = ::testing::TempDir() + "bad_readings.csv";
  std::ofstream(bad) << "spacing_m,resistance_ohm\n1,10\n2,abc\n";
  const std::string noColumn = ::testing::TempDir() + "no_column.csv";
  std::ofstream(noColumn) << "distance,resistance_ohm\n1,10\n";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--spacing", "1,2", "--resistance", "5,3"},
       "a fit of two layers needs at least three readings; there are 2"},
      {{"--spacing", "1,2,4", "--resistance", "5,3"},
       "3 spacings and 2 resistances: give one resistance for each spacing"},
      {{"--spacing", "1,0,4", "--resistance", "5,3,2"},
       "reading 2: a spacing and a resistance must be above zero"},
      {{"--spacing", "1,2,4", "--resistance", "5,-3,2"},
       "reading 2: a spacing and a resistance must be above zero"},
      {{"--spacing", "1,2,4"},
       "--resistance is missing; give the readings as --spacing 1,2,4,8 --resistance "
       "9.1,5.2,3.4,2.0, or as a CSV file with --readings FILE"},
      {{"--readings", missing, "--spacing", "1,2,3"},
       "--readings and --spacing or --resistance cannot be given together"},
      {{"--readings", missing},
       "--readings '" + missing + "': cannot read it: No such file or directory"},
      {{"--readings", bad}, "--readings '" + bad + "': line 3: 'abc' is not a number"},
      {{"--readings", noColumn},
       "--readings '" + noColumn +
           "': the header names no spacing column: expected spacing_m (or _mm, _cm, _in, _ft) "
           "or a heading such as 'Spacing (m)'"},
      {{"--spacing", "1,2,4", "--resistance", "5,3,2", "--format", "xml"},
       "--format 'xml': not a format; try table, csv or json"},
      {{"--spacing", "1:5:0", "--resistance", "5,3,2"},
       "--spacing '1:5:0': the step is zero; a range is FIRST:LAST:STEP, as in 5:30:5"},
      {{"--re", "1"}, "ambiguous option '--re': --resistance or --readings or --residuals"},
      {{"--residuals=yes"}, "--residuals takes no value"},
      {{"--sp"}, "--spacing needs a value"},
      {{"--spacing", "1,2,4", "--resistance", "5,3,2", "--plot="},
       "--plot needs a value: the SVG file to write, or - to draw the chart here"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"survey"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "soilohms survey: " + c.message + "\n");
  }
  std::remove(bad.c_str());
  std::remove(noColumn.c_str());
}

TEST(SurveyCommand, AChartThatCannotBeDrawnIsRefusedBeforeTheRows) {
  // Readings all at one spacing give an x axis of no width.
  const std::string chart = ::testing::TempDir() + "one_spacing.svg";
  for (const std::string& target : {chart, std::string("-")}) {
    const CommandRun run = RunCommandInProcess(
        {"survey", "--spacing", "2,2,2", "--resistance", "5,4,3", "--plot", target});
    EXPECT_EQ(run.status, 1) << target;
    EXPECT_EQ(run.out, "") << target;
    EXPECT_EQ(run.err.find("soilohms survey: --plot: "), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  EXPECT_NE(std::remove(chart.c_str()), 0);  // nothing was written
}

}  // namespace
