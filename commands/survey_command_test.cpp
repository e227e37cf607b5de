// soilohms survey as a script meets it: the fit of readings given as lists or as CSV, the
// uniform case, the residuals, and one line with status 2 for every reading it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_list.h"
#include "commands/command_test_support.h"
#include "formulas/checked_math.h"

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

std::string TempPath(const char* name) {
  return ::testing::TempDir() + name;
}

// Readings of one soil, 100 ohm-m at every spacing to the last digit: a file of `count`, read
// as uniform at once.
std::string UniformReadingsFile(const char* name, int count) {
  const std::string path = TempPath(name);
  std::ofstream file(path);
  file << "spacing_m,resistance_ohm\n" << std::setprecision(17);
  for (int i = 1; i <= count; ++i) file << i << "," << 100 / (2 * M_PI * i) << "\n";
  return path;
}

TEST(SurveyCommand, ListsTooLongToBeReadingsAreRefusedBeforeTheyAreBuilt) {
  // A range of a billion spacings would take 8 GB to build.
  const std::string tooMany = UniformReadingsFile("too_many.csv", 10001);
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--spacing", "1:1e9", "--resistance", "1,2,3"},
       "--spacing '1:1e9': 1000000000 spacings; a survey takes at most 10000 readings"},
      {{"--spacing", "1:10001", "--resistance", "1,2,3"},
       "--spacing '1:10001': 10001 spacings; a survey takes at most 10000 readings"},
      {{"--spacing", "1,2,3", "--resistance", "0.1:1000:0.01"},
       "--resistance '0.1:1000:0.01': 99991 resistances; a survey takes at most 10000 readings"},
      {{"--spacing", "1,2,3", "--resistance", "1,2,3", "--pin-depth", "0:1e8"},
       "--pin-depth '0:1e8': one depth of zero or more, for every reading"},
      {{"--readings", tooMany},
       "--readings '" + tooMany + "': 10001 readings; a survey takes at most 10000"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"survey"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "soilohms survey: " + c.message + "\n");
  }
  std::remove(tooMany.c_str());
  // As many as a survey takes are fitted.
  const std::string most = UniformReadingsFile("most.csv", 10000);
  const CommandRun run = RunCommandInProcess({"survey", "--readings", most, "--format", "json"});
  std::remove(most.c_str());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(JsonNumbers(run.out).at("readings"), 10000);
}

TEST(SurveyCommand, AReadingsFileIsReadUpTo16MiB) {
  // The seven readings, then a column of notes that fills the file to the byte.
  const std::string header = "spacing_ft,resistance_ohm,note\n";
  std::string rows;
  const char* resistances[] = {"156.023", "76.0905",  "33.0383", "10.0594",
                               "2.31023", "0.857049", "0.412212"};
  for (int i = 0; i < 7; ++i)
    rows += std::to_string(1 << i) + "," + resistances[i] + "," + (i == 6 ? "" : "-\n");
  const std::size_t most = 16 << 20;
  for (const std::size_t size : {most, most + 1}) {
    const std::string path = TempPath("sixteen.csv");
    std::ofstream(path, std::ios::binary)
        << header << rows << std::string(size - header.size() - rows.size() - 1, 'x') << "\n";
    const CommandRun run = RunCommandInProcess({"survey", "--readings", path, "--format", "json"});
    std::remove(path.c_str());
    if (size == most) {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_NEAR(JsonNumbers(run.out).at("layer_depth_m"), 1.5, 0.0015);
    } else {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, "soilohms survey: --readings '" + path +
                             "': cannot read it: " + std::strerror(EFBIG) + "\n");
    }
  }
}

TEST(SurveyCommand, PinsAtTheSurfaceAreADepthOfZero) {
  const std::vector<std::string> readings = {"survey",     "--spacing", kSpacingsFt, "--resistance",
                                             kResistances, "--format",  "csv"};
  const CommandRun surface = RunCommandInProcess(readings);
  ASSERT_EQ(surface.status, 0) << surface.err;
  for (const char* zero : {"0", "0m", "0ft", "0.0"}) {
    std::vector<std::string> arguments = readings;
    arguments.insert(arguments.end(), {"--pin-depth", zero});
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << zero << ": " << run.err;
    EXPECT_EQ(run.out, surface.out) << zero;
  }
  // Pins driven in read a higher resistivity than 2 pi a R at the closest spacings.
  std::vector<std::string> driven = readings;
  driven.insert(driven.end(), {"--pin-depth", "0.1"});
  const CommandRun run = RunCommandInProcess(driven);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out, surface.out);
  for (const char* refused : {"-0.1", "0,1"}) {
    std::vector<std::string> arguments = readings;
    arguments.insert(arguments.end(), {"--pin-depth", refused});
    const CommandRun bad = RunCommandInProcess(arguments);
    EXPECT_EQ(bad.status, 2) << refused;
    EXPECT_EQ(bad.err, "soilohms survey: --pin-depth '" + std::string(refused) +
                           "': one depth of zero or more, for every reading\n");
  }
}

// The first column's name and first value of a table or CSV.
std::pair<std::string, std::string> FirstCell(const std::string& out) {
  const auto lines = WordsOfLines(out);
  const auto split = [](const std::vector<std::string>& words) {
    return words.size() == 1 ? words[0].substr(0, words[0].find(',')) : words[0];
  };
  return {split(lines.at(0)), split(lines.at(1))};
}

TEST(SurveyCommand, ResidualsShowSpacingsAsTheyWereTyped) {
  const std::string feetFile = TempPath("feet.csv"), wordsFile = TempPath("words.csv");
  std::ofstream(feetFile) << "spacing_ft,resistance_ohm\n1,156.023\n2,76.0905\n4,33.0383\n";
  std::ofstream(wordsFile) << "Spacing (in);Resistance (ohm)\n12;156,023\n24;76,0905\n48;33,0383\n";
  const struct {
    std::vector<std::string> arguments;
    std::string column, first;
  } cases[] = {
      {{"--spacing", "1,2,4ft", "--resistance", "156.023,76.0905,33.0383"}, "spacing_ft", "1.00"},
      {{"--spacing", "12,24,48in", "--resistance", "156.023,76.0905,33.0383"},
       "spacing_in",
       "12.00"},
      {{"--readings", feetFile}, "spacing_ft", "1.00"},
      {{"--readings", wordsFile}, "spacing_in", "12.00"},
      // Metric units are shown in metres.
      {{"--spacing", "30.48,60.96,121.92cm", "--resistance", "156.023,76.0905,33.0383"},
       "spacing_m",
       "0.30"},
      {{"--spacing", "0.3048,0.6096,1.2192", "--resistance", "156.023,76.0905,33.0383"},
       "spacing_m",
       "0.30"},
      // CSV and JSON, read by programs, keep metres.
      {{"--spacing", "1,2,4ft", "--resistance", "156.023,76.0905,33.0383", "--format", "csv"},
       "spacing_m",
       "0.3048"},
      {{"--readings", feetFile, "--format", "csv"}, "spacing_m", "0.3048"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"survey", "--residuals"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FirstCell(run.out), std::make_pair(c.column, c.first)) << c.arguments[1];
  }
  const CommandRun json =
      RunCommandInProcess({"survey", "--residuals", "--readings", feetFile, "--format", "json"});
  EXPECT_EQ(JsonNumbers(json.out).at("spacing_m"), 0.3048);
  std::remove(feetFile.c_str());
  std::remove(wordsFile.c_str());
}

TEST(SurveyCommand, TheResidualIsAboveZeroForAReadingAboveTheFit) {
  // 2 pi a R = 100.00004, 120.00004, 99.99991, 119.99979 ohm-m (worked in Python): a zigzag no
  // layers follow, fitted by their geometric mean 109.54446; residual_pct = 100 (rho_a -
  // fitted) / fitted.
  const CommandRun run =
      RunCommandInProcess({"survey", "--spacing", "1,2,4,8", "--resistance",
                           "15.9155,9.5493,3.97887,2.38732", "--residuals", "--format", "csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  const double expected[] = {-8.712830605903413, 9.544603272915904, -8.71294532070269,
                             9.54437384331734};
  const auto lines = WordsOfLines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& row = lines[i + 1][0];
    const double residual = std::strtod(row.c_str() + row.rfind(',') + 1, nullptr);
    EXPECT_NEAR(residual, expected[i], 1e-9) << row;
  }
}

TEST(SurveyCommand, RemarksSayWhatTheReadingsCannotTell) {
  // The readings of soils worked out in Python with Sunde's series, to six figures.
  const std::string uniform =
      "warning: the readings show no second layer within their scatter; the soil is taken as "
      "uniform";
  const std::string deepest =
      "note: the readings cannot tell the depth beyond 48 m, three times the widest spacing";
  std::string repeatedSpacings, repeatedResistances;  // 30 readings at 1 m, one at 4, 30 at 16
  for (int i = 0; i < 61; ++i) {
    const double spacing = i < 30 ? 1 : i == 30 ? 4 : 16;
    const char* comma = i ? "," : "";
    repeatedSpacings.append(comma).append(std::to_string(static_cast<int>(spacing)));
    repeatedResistances.append(comma).append(
        std::to_string((i > 30 ? 103 : 100) / (2 * M_PI * spacing)));
  }
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> remarks;
  } cases[] = {
      {"a rise from 300 ohm-m to 50 ohm-m",
       {"--spacing", kSpacingsFt, "--resistance", kResistances},
       {}},
      {"readings within 3 % of 100 ohm-m",
       {"--spacing", "1,2,4,8", "--resistance", "16.2,7.8,4.05,1.95"},
       {uniform}},
      {"rho_a 100, 200, 100, 200, 100 ohm-m",
       {"--spacing", "1,2,4,8,16", "--resistance", "15.9155,15.9155,3.97887,3.97887,0.994718"},
       {"warning: the readings fit neither one soil nor two layers (rms error 32.1 %): check "
        "them"}},
      {"100 ohm-m over bedrock 8 m down",
       {"--spacing", "1,2,4,8,16", "--resistance", "15.9432,8.06446,4.35243,2.99303,2.76524"},
       {"note: the readings cannot tell the lower resistivity, only that it is far above the "
        "upper: the lower layer is deeper than the survey reaches"}},
      {"100 ohm-m over a conductor 8 m down",
       {"--spacing", "1,2,4,8,16", "--resistance", "15.8948,7.8787,3.71203,1.3594,0.227788"},
       {"note: the readings cannot tell the lower resistivity, only that it is far below the "
        "upper: the lower layer is deeper than the survey reaches"}},
      {"a skin of 200 ohm-m 0.3 m thick over 2000 ohm-m, read from 5 m",
       {"--spacing", "5,10,20,40,80,160", "--resistance",
        "48.8234,28.6739,15.3905,7.88402,3.96931,1.98823"},
       {"note: the readings cannot tell a depth of less than 0.5 m, a tenth of the closest "
        "spacing: the upper layer is too thin for them, which fix its resistivity and depth "
        "only together"}},
      {"a rise of 3 % seen only at the widest spacing",
       {"--spacing", repeatedSpacings, "--resistance", repeatedResistances},
       {deepest}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"survey"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    for (const char* chart : {"", "-"}) {
      std::vector<std::string> withChart = arguments;
      if (*chart) withChart.insert(withChart.end(), {"--plot", chart});
      const CommandRun run = RunCommandInProcess(withChart);
      EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
      std::string expected;
      for (const std::string& remark : c.remarks) expected += "soilohms survey: " + remark + "\n";
      EXPECT_EQ(run.err, expected) << c.name << (*chart ? ", charted" : "");
    }
  }
}

TEST(SurveyCommand, AFaultGivesOneLineWhateverIsShown) {
  // The same line and status with the rows, the residuals and either chart: the chart's
  // curve is worked out under the same handling as the fit.
  const std::string chart = TempPath("faulted.svg");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
    int status;
  } cases[] = {
      // 2 pi a R beyond the largest double.
      {{"--spacing", "1,2,4", "--resistance", "1e308,1,1"},
       "no fit: result beyond the floating-point range (run-time error 205)",
       kOutOfRange},
      // 2 pi a R below the smallest.
      {{"--spacing", "0.01,2,4", "--resistance", "5e-324,1,1"},
       "no fit: square root of a negative number, or logarithm of zero or a negative number "
       "(run-time error 207)",
       kInvalidOperation},
      // Pins driven beyond all range.
      {{"--spacing", "1,2,4", "--resistance", "1,1,1", "--pin-depth", "1e308"},
       "no fit: result beyond the floating-point range (run-time error 205)",
       kOutOfRange},
  };
  for (const auto& c : cases) {
    for (const std::vector<std::string>& shown : std::vector<std::vector<std::string>>{
             {}, {"--residuals"}, {"--plot", chart}, {"--plot", "-"}}) {
      std::vector<std::string> arguments = {"survey"};
      arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
      arguments.insert(arguments.end(), shown.begin(), shown.end());
      const CommandRun run = RunCommandInProcess(arguments);
      EXPECT_EQ(run.status, c.status) << c.message;
      EXPECT_EQ(run.out, "") << c.message;
      EXPECT_EQ(run.err, "soilohms survey: " + c.message + "\n");
    }
  }
  EXPECT_NE(std::remove(chart.c_str()), 0);  // nothing was written
  // Spacings 1e320 apart: the fit and its rows, and for the chart, whose log axis cannot
  // reach so small a spacing, the chart's own refusal.
  const std::vector<std::string> apart = {"survey", "--spacing", "4e-320,1,2,3", "--resistance",
                                          "1,1,1,1"};
  EXPECT_EQ(RunCommandInProcess(apart).status, 0);
  std::vector<std::string> charted = apart;
  charted.insert(charted.end(), {"--plot", chart});
  const CommandRun run = RunCommandInProcess(charted);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("soilohms survey: --plot: a logarithmic x axis needs values of at least "
                         "1e-290"),
            0u)
      << run.err;
}

// Each mistake in the command line, whatever the readings: one line and status 2, the
// combination of options checked only once every option is read, and before any value is.
TEST(SurveyCommand, MistakesInTheCommandLineGetOneLineAndStatus2) {
  const std::string tryHelp = "; try 'soilohms survey --help'";
  const std::string missing =
      " is missing; give the readings as --spacing 1,2,4,8 --resistance 9.1,5.2,3.4,2.0, or as a "
      "CSV file with --readings FILE";
  const std::string together = "--readings and --spacing or --resistance cannot be given together";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      // A sweep's options, which a fit has nothing to sweep for.
      {{"--units", "si"}, "unknown option '--units'" + tryHelp},
      {{"--u", "si"}, "unknown option '--u'" + tryHelp},
      {{"--x", "spacing", "--plot", "-"}, "unknown option '--x'" + tryHelp},
      {{"--y", "k"}, "unknown option '--y'" + tryHelp},
      {{"--log", "x"}, "unknown option '--log'" + tryHelp},
      {{"--solve", "spacing"}, "unknown option '--solve'" + tryHelp},
      {{"--so", "spacing"}, "unknown option '--so'" + tryHelp},
      {{"--pairs"}, "unknown option '--pairs'" + tryHelp},
      {{"--target", "5"}, "unknown option '--target'" + tryHelp},
      {{"--foo=1"}, "unknown option '--foo'" + tryHelp},
      {{"-x"}, "unknown option '-x'" + tryHelp},
      {{"--p", "-"}, "ambiguous option '--p': --pin-depth or --plot"},
      {{"--resi"}, "ambiguous option '--resi': --resistance or --residuals"},
      {{"--resistance"}, "--resistance needs a value"},
      {{"--readings"}, "--readings needs a value"},
      {{"--pin-depth"}, "--pin-depth needs a value"},
      {{"--format"}, "--format needs a value; try table, csv or json"},
      {{"--plot"}, "--plot needs a value: the SVG file to write, or - to draw the chart here"},
      {{"--spacing", "1", "--spacing", "1"}, "--spacing given twice"},
      {{"--resistance", "1", "--resis", "1"}, "--resistance given twice"},
      {{"--readings", "a", "--readings", "a"}, "--readings given twice"},
      {{"--pin-depth", "0", "--pin-depth", "0"}, "--pin-depth given twice"},
      {{"--plot", "-", "--plot", "-"}, "--plot given twice"},
      {{"--format", "csv", "--format", "json"}, "--format given twice"},
      {{"--format", "CSV"}, "--format 'CSV': not a format; try table, csv or json"},
      {{"--format="}, "--format '': not a format; try table, csv or json"},
      {{"extra"}, "unexpected argument 'extra'" + tryHelp},
      {{"--", "--format", "csv"}, "unexpected argument '--format'" + tryHelp},
      {{}, "--spacing" + missing},
      {{"--resistance", "1,2,3"}, "--spacing" + missing},
      {{"--residuals", "--plot", "-"}, "--spacing" + missing},
      // The values are read after the combination is checked.
      {{"--spacing", "1:5:0"}, "--resistance" + missing},
      {{"--spacing", "1:5:0", "--readings", "none.csv"}, together},
      {{"--readings", "none.csv", "--resistance", "abc"}, together},
      {{"--spacing", "1:5:0", "--resistance", "5,3,2", "--format", "xml"},
       "--format 'xml': not a format; try table, csv or json"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"survey"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, "soilohms survey: " + c.message + "\n");
  }
}

// --residuals says the same given twice; abbreviations and --name=value read as the names.
TEST(SurveyCommand, OptionsReadTheSameHoweverTheyAreWritten) {
  const CommandRun plain =
      RunCommandInProcess({"survey", "--spacing", kSpacingsFt, "--resistance", kResistances,
                           "--residuals", "--format", "csv", "--pin-depth", "0.1"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<std::string> ways[] = {
      {"--spacing=" + std::string(kSpacingsFt), "--resistance=" + std::string(kResistances),
       "--residuals", "--format=csv", "--pin-depth=0.1"},
      {"--sp", kSpacingsFt, "--resis", kResistances, "--resid", "--fo", "csv", "--pin", "0.1"},
      {"--residuals", "--spacing", kSpacingsFt, "--residuals", "--resistance", kResistances,
       "--format", "csv", "--pin-depth", "0.1"},
  };
  for (const std::vector<std::string>& way : ways) {
    std::vector<std::string> arguments = {"survey"};
    arguments.insert(arguments.end(), way.begin(), way.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out) << ::testing::PrintToString(way);
    EXPECT_EQ(run.err, plain.err);
  }
}

// The help has a line for each option of the table, with its value's name, and for the
// --format, --plot and --help every command takes; it answers before the readings are
// checked, and names none of a sweep's options.
TEST(SurveyCommand, TheHelpListsTheOptionsOfItsTable) {
  const CommandRun help = RunCommandInProcess({"survey", "--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.err, "");
  for (const InputOption& option : SurveyOptions()) {
    std::string line = "\n  --";  // built piece by piece: GCC 12 misjudges "a" + string
    line += option.name;
    if (!option.flag) line.append(" ").append(option.metavar);
    EXPECT_NE(help.out.find(line + " "), std::string::npos) << line;
  }
  for (const char* line : {"\n  --format F ", "\n  --plot FILE ", "\n  --help "})
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  for (const char* sweep : {"--units", "--x ", "--y ", "--log", "--solve", "--pairs"})
    EXPECT_EQ(help.out.find(sweep), std::string::npos) << sweep;
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"survey", "-h"}, {"survey", "--spacing", "1", "--he"}, {"survey", "--help", "extra"}}) {
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, help.out) << arguments[1];
  }
}

}  // namespace
