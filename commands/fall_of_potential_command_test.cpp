// soilohms fall-of-potential as a script meets it: the row, a warning for every figure the
// readings cannot give or for a current probe too close, and one line with status 2 for
// readings it cannot use. The methods' arithmetic is checked in fall_of_potential_test;
// the figures here were worked out apart in Python (mu from the three readings, a from mu
// by mpmath's findroot on the hemisphere's mu(a), 5 a C rounded up to two figures).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands/command_list.h"
#include "commands/command_test_support.h"

namespace {

// Every line the command writes to the error stream in these tests starts with this, so the
// expected messages are written without it.
constexpr const char* kPrefix = "soilohms fall-of-potential: ";

// Runs the command with the readings as two lists. CSV is the default format because the tests
// compare whole rows or split them at commas.
CommandRun Traverse(const char* current, const char* distances, const char* resistances,
                    const char* format = "csv") {
  return RunCommandInProcess({"fall-of-potential", "--current-distance", current, "--distance",
                              distances, "--resistance", resistances, "--format", format});
}

// The exact error output expected for a list of warnings: one prefixed line each, in the list's
// order, and an empty string for no warnings.
std::string Warnings(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += std::string(kPrefix) + "warning: " + line + "\n";
  return text;
}

TEST(FallOfPotentialCommand, WritesOneRowInTheReadingsOrderOrNot) {
  // Readings that rise by one ohm each 10 m: mu = 1, so a = 0.2 and pT = 0.5416; the rule
  // reads 6.1803 at 61.8 m and the slope method 5.4164 at 54.16 m.
  const CommandRun sorted = Traverse("100", "10:90:10", "1,2,3,4,5,6,7,8,9");
  // The same nine pairs in another order: each resistance is still a tenth of its distance, so the
  // command has to move the two lists together when it sorts.
  const CommandRun shuffled = Traverse("100", "90,10,50,20,80,30,70,40,60", "9,1,5,2,8,3,7,4,6");
  ASSERT_EQ(sorted.status, 0) << sorted.err;
  // Compared to the last digit, so even a reordered sum in the arithmetic may show here. The
  // plateau is (7 - 5) / 6 = 33.3 % from the readings at 50, 60 and 70 m. The lines end in CR LF.
  EXPECT_EQ(sorted.out,
            "current_distance_m,readings,rule_ohm,slope_ohm,mu,probe_ratio,plateau_pct\r\n"
            "100,9,6.180339887498949,5.416407864998739,1,0.5416407864998739,33.333333333333336"
            "\r\n");
  EXPECT_EQ(shuffled.out, sorted.out);
  // The spread of 33.3 % draws a warning, so this compares real text and not two empty strings.
  EXPECT_EQ(shuffled.err, sorted.err);
}

// One traverse and the warnings it must draw, in order and without the prefix; what names the case
// when a check fails.
struct WarningCase {
  const char* what;
  const char* current;
  const char* distances;
  const char* resistances;
  std::vector<std::string> warnings;
};

// C is 100 throughout, so mu is read at 20, 40 and 60: resistances 5, 6 and 7.72 give 1.72 / 1 =
// 1.72, and 5, 9 and 10 give 1 / 4 = 0.25. The cases are built so that no unlisted warning
// appears: in the first with mu too high, 7.7 to 7.74 spreads by about 0.5 %, well under the 10 %
// limit. In the case too close twice over, straight lines between the readings give 2.9, 3.8 and
// 4.9 at 50, 60 and 70, so 2 / 3.867 = 51.7 %.
const WarningCase kWarningCases[] = {
    {"short of everything",
     "100",
     "10:50:10",
     "4,4.5,4.7,4.8,4.9",
     {"the readings do not reach 0.618 C (61.8 m), where the 61.8 % rule reads: no rule_ohm",
      "the readings do not reach from 0.2 C to 0.6 C (20 m to 60 m), which the slope method "
      "reads: no mu, slope_ohm or probe_ratio",
      "the readings do not reach from 0.5 C to 0.7 C (50 m to 70 m): no plateau_pct"}},
    // mu = 1.72: a = 0.99401, 5 a C = 497.0 m.
    {"mu above the table",
     "100",
     "20,40,50,60,70",
     "5,6,7.7,7.72,7.74",
     {"the current probe is too close: μ = 1.72 is above the 1.59 the slope method covers; "
      "move it to at least 500 m (now 100 m) and read again"}},
    // The same in feet, shown in feet.
    {"mu above the table, in feet",
     "100ft",
     "20,40,50,60,70ft",
     "5,6,7.7,7.72,7.74",
     {"the current probe is too close: μ = 1.72 is above the 1.59 the slope method covers; "
      "move it to at least 500 ft (now 100 ft) and read again"}},
    // mu = 1.8: a = 1.26368, 5 a C = 631.8 m; the spread 51.7 % asks for 517 m only.
    {"too close twice over, the farther suggestion in both",
     "100",
     "20,40,60,80",
     "1,2,3.8,6",
     {"the current probe is too close: μ = 1.80 is above the 1.59 the slope method covers; "
      "move it to at least 640 m (now 100 m) and read again",
      "the current probe is too close: the readings rise all the way, with no flat part: from "
      "0.5 C to 0.7 C (50 m to 70 m) they spread by 51.7 %, more than 10 %; move it to at "
      "least 640 m (now 100 m) and read again"}},
    // (max - min) / mean = (7 - 5) / 6: 333.3 m.
    {"no flat part",
     "100",
     "10:90:10",
     "1,2,3,4,5,6,7,8,9",
     {"the current probe is too close: the readings rise all the way, with no flat part: from "
      "0.5 C to 0.7 C (50 m to 70 m) they spread by 33.3 %, more than 10 %; move it to at "
      "least 340 m (now 100 m) and read again"}},
    {"mu below the table",
     "100",
     "20,40,60,80",
     "5,9,10,10.5",
     {"μ = 0.25 is below the 0.40 the slope method covers: the readings near the electrode "
      "rise too steeply for it; check the probe positions near the electrode. No slope_ohm"}},
    {"not rising",
     "100",
     "20,40,60,80",
     "6,5.9,6,6",
     {"the readings do not rise from 0.2 C to 0.4 C (20 m to 40 m): μ means nothing, and there "
      "is no slope_ohm"}},
    // mu = 0.45: a = -0.047366, pT = 0.63613.
    {"the true position beyond the readings",
     "100",
     "20,40,60",
     "5,6,6.45",
     {"the readings do not reach 0.618 C (61.8 m), where the 61.8 % rule reads: no rule_ohm",
      "the true probe position, 0.636 C (63.61 m), lies beyond the readings: no slope_ohm; "
      "read out to it",
      "the readings do not reach from 0.5 C to 0.7 C (50 m to 70 m): no plateau_pct"}},
};

TEST(FallOfPotentialCommand, WarnsOfWhatTheReadingsCannotGiveAndStillWritesTheRow) {
  for (const WarningCase& c : kWarningCases) {
    const CommandRun run = Traverse(c.current, c.distances, c.resistances);
    // A warning is no failure: the status stays 0 even when several figures are missing.
    EXPECT_EQ(run.status, 0) << c.what;
    // The header and one row, whatever could not be worked out.
    EXPECT_EQ(WordsOfLines(run.out).size(), 2u) << c.what;
    // The whole error output is compared, so an extra warning, a lost one or a changed order
    // fails.
    EXPECT_EQ(run.err, Warnings(c.warnings)) << c.what;
  }
}

TEST(FallOfPotentialCommand, AFigureTheReadingsCannotGiveIsEmpty) {
  // mu above the table: mu is shown, slope_ohm and probe_ratio are not.
  const CommandRun csv = Traverse("100", "20,40,50,60,70", "5,6,7.7,7.72,7.74");
  std::vector<std::string> fields;
  // Starts after the header's line feed, which leaves the row alone in the stream.
  std::istringstream row(csv.out.substr(csv.out.find('\n') + 1));
  // Two commas in a row yield an empty field, so a missing figure still holds its place and the
  // indexes below follow the column order. The last field keeps the row's carriage return.
  for (std::string field; std::getline(row, field, ',');) fields.push_back(field);
  // A fatal check, because the lines below index up to fields[5].
  ASSERT_EQ(fields.size(), 7u) << csv.out;
  EXPECT_EQ(fields[3], "") << "slope_ohm";
  // 7.72 - 6 is not exact in binary, hence a tolerance and not a comparison of text.
  EXPECT_NEAR(std::stod(fields[4]), 1.72, 1e-12) << "mu";
  EXPECT_EQ(fields[5], "") << "probe_ratio";
  // JSON has to tell a missing figure from an empty text or a zero, so the same readings must give
  // null there.
  const CommandRun json = Traverse("100", "20,40,50,60,70", "5,6,7.7,7.72,7.74", "json");
  EXPECT_NE(json.out.find("\"slope_ohm\":null"), std::string::npos) << json.out;
  EXPECT_NE(json.out.find("\"probe_ratio\":null"), std::string::npos) << json.out;
}

TEST(FallOfPotentialCommand, ReadsTheReadingsFromAFile) {
  // TempDir() ends in a path separator, so the file name is simply appended.
  const std::string path = ::testing::TempDir() + "traverse.csv";
  // One file covers several things: headings in words with the unit in brackets, semicolons as
  // separators, a decimal comma in the last value (9,0), CR LF line ends and rows that are not in
  // order of distance. Binary mode keeps the line ends as written here on every platform.
  std::ofstream(path, std::ios::binary)
      << "Distance (ft);Resistance (Ω)\r\n30;3\r\n10;1\r\n20;2\r\n40;4\r\n50;5\r\n60;6\r\n"
         "70;7\r\n80;8\r\n90;9,0\r\n";
  const CommandRun fromFile = RunCommandInProcess(
      {"fall-of-potential", "--current-distance", "100ft", "--readings", path, "--format", "csv"});
  // Removed before the checks, so a failing one leaves no file behind.
  std::remove(path.c_str());
  // The same traverse as lists; the ft after the range covers all of it, as the heading does for
  // the column. Comparing the two runs avoids writing the figures out again.
  const CommandRun fromLists = Traverse("100ft", "10:90:10ft", "1,2,3,4,5,6,7,8,9");
  EXPECT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, fromLists.out);
  EXPECT_EQ(fromFile.err, fromLists.err);
}

TEST(FallOfPotentialCommand, ReadingsItCannotUseGetOneLineAndStatus2) {
  // This file is not created. One case below names it to get the system's reason in the message;
  // another gives it together with --resistance and must be refused for the combination, before
  // the file is tried.
  const std::string missing = ::testing::TempDir() + "no_such_traverse.csv";
  const std::string noColumn = ::testing::TempDir() + "no_distance.csv";
  // The resistance column is fine and the distance column is missing. The single row would also be
  // too few readings, so the expected message shows that the header is judged first.
  std::ofstream(noColumn) << "spacing_m,resistance_ohm\n1,10\n";
  // Arguments after the command's name, and the one message they must draw. The cases follow the
  // stages of reading: options missing or mixed, the current probe, the counts, each reading, the
  // file, then the spelling of the options. A distance of exactly 100 with C at 100 checks that
  // the far end is excluded, and 0 in feet does so for the near end and for the unit in the
  // message.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--distance", "10,20,30", "--resistance", "1,2,3"},
       "--current-distance is missing: the current probe's distance from the electrode, as "
       "--current-distance 100 or 330ft"},
      {{"--current-distance", "100", "--distance", "10,20,30"},
       "--resistance is missing; give the readings as --distance 10,20,30 --resistance "
       "7.4,8.9,9.5, or as a CSV file with --readings FILE"},
      {{"--current-distance", "100", "--readings", missing, "--resistance", "1"},
       "--readings and --distance or --resistance cannot be given together"},
      {{"--current-distance", "0", "--distance", "10,20,30", "--resistance", "1,2,3"},
       "--current-distance '0': one distance above zero, the current probe's"},
      {{"--current-distance", "50,100", "--distance", "10,20,30", "--resistance", "1,2,3"},
       "--current-distance '50,100': one distance above zero, the current probe's"},
      {{"--current-distance", "100", "--distance", "10,20,30", "--resistance", "1,2"},
       "3 distances and 2 resistances: give one resistance for each distance"},
      {{"--current-distance", "100", "--distance", "10,20", "--resistance", "1,2"},
       "the methods need at least three readings; there are 2"},
      {{"--current-distance", "100", "--distance", "10,50,120", "--resistance", "1,2,3"},
       "reading 3: the potential probe at 120 m is not between the electrode and the current "
       "probe at 100 m"},
      {{"--current-distance", "100ft", "--distance", "0,50,90ft", "--resistance", "1,2,3"},
       "reading 1: the potential probe at 0 ft is not between the electrode and the current "
       "probe at 100 ft"},
      {{"--current-distance", "100", "--distance", "10,50,100", "--resistance", "1,2,3"},
       "reading 3: the potential probe at 100 m is not between the electrode and the current "
       "probe at 100 m"},
      {{"--current-distance", "100", "--distance", "10,50,90", "--resistance", "1,-2,3"},
       "reading 2: a resistance must be above zero"},
      {{"--current-distance", "100", "--distance", "10,50,10", "--resistance", "1,2,3"},
       "readings 1 and 3 are both at 10 m: give one reading at each distance"},
      {{"--current-distance", "100", "--readings", missing},
       "--readings '" + missing + "': cannot read it: No such file or directory"},
      {{"--current-distance", "100", "--readings", noColumn},
       "--readings '" + noColumn +
           "': the header names no distance column: expected distance_m (or _mm, _cm, _in, "
           "_ft) or a heading such as 'Distance (m)'"},
      {{"--current-distance", "100", "--distance", "10:5:0", "--resistance", "1"},
       "--distance '10:5:0': the step is zero; a range is FIRST:LAST:STEP, as in 5:30:5"},
      {{"--current-distance", "100", "--current-distance", "200"},
       "--current-distance given twice"},
      {{"--re", "1"}, "ambiguous option '--re': --resistance or --readings"},
      {{"--current-distance", "100", "--distance", "1,2,3", "--resistance", "1,2,3", "--format",
        "xml"},
       "--format 'xml': not a format; try table, csv or json"},
      {{"--current-distance", "100", "--distance", "1,2,3", "--resistance", "1,2,3", "--plot="},
       "--plot needs a value: the SVG file to write, or - to draw the chart here"},
      {{"--current-distance", "100", "--distance", "1,2,3", "--resistance", "1,2,3", "extra"},
       "unexpected argument 'extra'; try 'soilohms fall-of-potential --help'"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"fall-of-potential"};
    // The command's name comes first, as on a real command line, and the case's own arguments
    // follow.
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 2) << c.message;
    // No header and no part of a row may reach the output when the input is refused.
    EXPECT_EQ(run.out, "") << c.message;
    // The whole error output again: a second complaint after the first would fail here.
    EXPECT_EQ(run.err, kPrefix + c.message + "\n");
  }
  // Kept until the loop is over, because one of the cases reads it.
  std::remove(noColumn.c_str());
}

// Each mistake in the command line: one line and status 2, the options that name what is
// needed checked once every option is read, and before any value is.
TEST(FallOfPotentialCommand, MistakesInTheCommandLineGetOneLineAndStatus2) {
  // The end of the messages for an unknown option and for an unexpected argument; the other
  // messages carry a hint of their own or none.
  const std::string tryHelp = "; try 'soilohms fall-of-potential --help'";
  const std::string noCurrent =
      "--current-distance is missing: the current probe's distance from the electrode, as "
      "--current-distance 100 or 330ft";
  // Starts with a space because the name of the missing option is put before it.
  const std::string missing =
      " is missing; give the readings as --distance 10,20,30 --resistance 7.4,8.9,9.5, or as a "
      "CSV file with --readings FILE";
  // Options may be shortened as long as one name fits: --res is --resistance, --c is
  // --current-distance and --p is --plot, but --r fits two and is refused. A repeated option is
  // refused even when both values agree. Cases with one fault in spelling and others in what is
  // missing show which is reported: "--readings none.csv" alone complains of the current probe,
  // not of the file.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      // A sweep's options, and survey's own.
      {{"--units", "si"}, "unknown option '--units'" + tryHelp},
      {{"--u", "si"}, "unknown option '--u'" + tryHelp},
      {{"--x", "distance"}, "unknown option '--x'" + tryHelp},
      {{"--y", "rule_ohm"}, "unknown option '--y'" + tryHelp},
      {{"--log", "x"}, "unknown option '--log'" + tryHelp},
      {{"--solve", "distance"}, "unknown option '--solve'" + tryHelp},
      {{"--pairs"}, "unknown option '--pairs'" + tryHelp},
      {{"--residuals"}, "unknown option '--residuals'" + tryHelp},
      {{"--spacing", "1"}, "unknown option '--spacing'" + tryHelp},
      {{"-u"}, "unknown option '-u'" + tryHelp},
      {{"--r", "1"}, "ambiguous option '--r': --resistance or --readings"},
      {{"--c"}, "--current-distance needs a value"},
      {{"--distance"}, "--distance needs a value"},
      {{"--readings"}, "--readings needs a value"},
      {{"--format"}, "--format needs a value; try table, csv or json"},
      {{"--plot"}, "--plot needs a value: the SVG file to write, or - to draw the chart here"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--distance", "1", "--distance", "1"}, "--distance given twice"},
      {{"--resistance", "1", "--res", "1"}, "--resistance given twice"},
      {{"--readings", "a", "--readings", "b"}, "--readings given twice"},
      {{"--plot", "a.svg", "--plot", "a.svg"}, "--plot given twice"},
      {{"--format", "csv", "--format", "csv"}, "--format given twice"},
      {{"--format", "xml"}, "--format 'xml': not a format; try table, csv or json"},
      {{"--", "x"}, "unexpected argument 'x'" + tryHelp},
      {{"-"}, "unexpected argument '-'" + tryHelp},
      {{}, noCurrent},
      {{"--readings", "none.csv"}, noCurrent},
      {{"--p", "-", "--distance", "1"}, noCurrent},
      {{"--current-distance", "100"}, "--distance" + missing},
      {{"--current-distance", "100", "--resistance", "1,2,3"}, "--distance" + missing},
      // The values are read after the combination is checked.
      {{"--current-distance", "abc", "--distance", "1:5:0"}, "--resistance" + missing},
      {{"--current-distance", "0", "--readings", "none.csv", "--distance", "x"},
       "--readings and --distance or --resistance cannot be given together"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"fall-of-potential"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandRun run = RunCommandInProcess(arguments);
    // Status 2 for every mistake, the same as for unusable readings, so a script needs one test
    // for both.
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_EQ(run.out, "") << c.message;
    EXPECT_EQ(run.err, kPrefix + c.message + "\n");
  }
}

// The help has a line for each option of the table, with its value's name, and for the
// --format, --plot and --help every command takes, and names none of a sweep's options;
// it answers whatever else is given or missing.
TEST(FallOfPotentialCommand, TheHelpListsTheOptionsOfItsTable) {
  // This run's text is the reference that the other ways of asking for help are compared with at
  // the end.
  const CommandRun help = RunCommandInProcess({"fall-of-potential", "--help"});
  ASSERT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.err, "");
  // Goes through the command's own table, so an option added there is checked without a change
  // here.
  for (const InputOption& option : FallOfPotentialOptions()) {
    // The line feed and two spaces tie the match to the start of a help line, and the last space
    // ends the value's name: for distance it is "--distance P ". A mention in the usage or the
    // example does not count.
    const std::string line = "\n  --" + std::string(option.name) + " " + option.metavar + " ";
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  }
  // These three are not in the command's table, so the loop above does not cover them.
  for (const char* line : {"\n  --format F ", "\n  --plot FILE ", "\n  --help "})
    EXPECT_NE(help.out.find(line), std::string::npos) << line;
  // The space after --x and --y keeps them from matching the start of a longer option name.
  for (const char* sweep : {"--units", "--x ", "--y ", "--log", "--solve", "--pairs"})
    EXPECT_EQ(help.out.find(sweep), std::string::npos) << sweep;
  // The short form, a shortened --help after an incomplete set of options, and --help followed by
  // an option this command does not know: each must still give the help and status 0.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"fall-of-potential", "-h"},
                                             {"fall-of-potential", "--distance", "1", "--he"},
                                             {"fall-of-potential", "--help", "--units"}}) {
    const CommandRun run = RunCommandInProcess(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    // The text must be the same to the byte, with no complaint mixed in about the other arguments.
    EXPECT_EQ(run.out, help.out) << arguments[1];
  }
}

}  // namespace
