// The commands show the figures the calculator screens show for the same inputs: each
// screen runs in-process with typed keys, the command in-process with the same values,
// and the texts are compared with each other and with the figures worked out by hand in
// the screens' own tests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calculators/calculator_screens.h"
#include "calculators/calculator_test_support.h"
#include "commands/command_test_support.h"
#include "console/scripted_keys.h"

namespace {

using Arguments = std::vector<std::string>;
using Row = std::map<std::string, std::string>;

// The word the screen shows after a label; "" when the label or the word is not there.
std::string ShownAfter(std::string_view label) {
  const Position at = FindOnScreen(label);
  if (at.row == 0) return "";
  const std::string rest =
      TextAt(at.column + static_cast<int>(label.size()), at.row, kScreenColumns);
  const std::size_t start = rest.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  return rest.substr(start, rest.find(' ', start) - start);
}

// The command's table as rows of column name to word, and its status.
struct TableRun {
  int status;
  std::vector<Row> rows;
};

// The inputs in the units the screens show, whatever units they were typed in.
TableRun RunTable(Arguments arguments) {
  arguments.insert(arguments.end(), {"--units", "si"});
  const CommandRun run = RunCommandInProcess(arguments);
  const auto lines = WordsOfLines(run.out);
  TableRun table{run.status, {}};
  if (lines.empty()) return table;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    Row row;
    for (std::size_t j = 0; j < lines[i].size(); ++j)
      row[j < lines[0].size() ? lines[0][j] : "after"] += lines[i][j];
    table.rows.push_back(row);
  }
  return table;
}

// A column of the command's row, the screen's label for the same figure and, for
// results, the figure worked out by hand ("" for an input, which is compared only).
struct Figure {
  const char* column;
  const char* label;
  const char* byHand;
};

struct Case {
  std::string keys;
  Arguments command;
  std::vector<Figure> figures;
};

void ExpectSameFigures(void (*screen)(), const Case& c) {
  SCOPED_TRACE(c.keys);
  EXPECT_EQ(RunScripted(c.keys, screen).status, kStatusBreak);
  const TableRun table = RunTable(c.command);
  EXPECT_EQ(table.status, 0);
  ASSERT_EQ(table.rows.size(), 1u);
  for (const Figure& figure : c.figures) {
    const std::string shown = ShownAfter(figure.label);
    EXPECT_EQ(table.rows[0].at(figure.column), shown) << figure.column;
    if (*figure.byHand != '\0') {
      EXPECT_EQ(shown, figure.byHand) << figure.column;
    }
  }
}

TEST(CommandsMatchScreens, OneRod) {
  const auto c = [](const char* keys, const char* l, const char* d, const char* r,
                    const char* resistivity) {
    return Case{keys,
                {"one-rod", "--length", l, "--diameter", d, "--resistance", r},
                {{"length_m", "L.  Length or depth of rod = ", ""},
                 {"diameter_mm", "D.  Diameter of rod = ", ""},
                 {"resistance_ohm", "R.  Resistance of rod = ", ""},
                 {"resistivity_ohm_m", "Soil resistivity in vicinity of rod = ", resistivity}}};
  };
  for (const Case& each :
       {c("1.5\r16\r50\r", "1.5", "16", "50", "79.5"), c("1\r15\r100\r", "1", "15", "100", "112.5"),
        c("0.5\r12\r200\r", "0.5", "12", "200", "122.8"), c("2\r20\r25\r", "2", "20", "25", "52.4"),
        c("1.5\r16\r50\r", "150cm", "0.016m", "50ohm", "79.5")})
    ExpectSameFigures(OneRodResistivityScreen, each);
}

TEST(CommandsMatchScreens, ThreeRod) {
  const auto c = [](const char* keys, Arguments readings, const char* a, const char* b,
                    const char* r, const char* resistivity) {
    return Case{keys,
                {"three-rod", "--length", "2", "--diameter", "16", "--leads", readings[0], "--ab",
                 readings[1], "--ac", readings[2], "--bc", readings[3]},
                {{"length_m", "L.  Length of rod = ", ""},
                 {"diameter_mm", "D.  Diameter of rod = ", ""},
                 {"leads_ohm", "T.  Test leads loop resistance = ", ""},
                 {"ab_ohm", "X.  Resistance measured between A and B = ", ""},
                 {"ac_ohm", "Y.  Resistance measured between A and C = ", ""},
                 {"bc_ohm", "Z.  Resistance measured between B and C = ", ""},
                 {"rod_a_ohm", "Rod A = ", a},
                 {"rod_b_ohm", "Rod B = ", b},
                 {"rod_c_ohm", "Rod C = ", r},
                 {"resistivity_ohm_m", "Soil resistivity averaged over the site = ", resistivity}}};
  };
  for (const Case& each : {c("2\r16\r0.6\r95\r120\r135\r", {"0.6", "95", "120", "135"}, "39.7",
                             "54.7", "79.7", "117.3"),
                           c("2\r16\r0.6\r95\r120\r250\r", {"0.6", "95", "120", "250"}, "-17.8",
                             "112.2", "137.2", "156.1"),
                           c("2\r16\r0.4\r100\r110\r120\r", {"0.4", "100", "110", "120"}, "44.8",
                             "54.8", "64.8", "110.8")})
    ExpectSameFigures(ThreeRodScreen, each);
}

TEST(CommandsMatchScreens, Plate) {
  const auto c = [](const char* keys, const char* p, const char* s, const char* surface,
                    const char* upright, const char* deep) {
    return Case{
        keys,
        {"plate", "--resistivity", p, "--side", s},
        {{"resistivity_ohm_m", "R.  Resistivity of Soil = ", ""},
         {"side_m", "S.  Side of square = ", ""},
         {"surface_ohm", "Square plate or mat, laid on surface of soil = ", surface},
         {"upright_ohm", "Square plate buried, vertical, with top edge at surface = ", upright},
         {"deep_ohm", "Square plate very deeply buried, any orientation = ", deep}}};
  };
  for (const Case& each :
       {c("100\r0.5\r", "100", "0.5", "112.8", "78.2", "56.4"),
        c("10\r1\r", "10", "1", "5.6", "3.9", "2.8"), c("0\r1\r", "0", "1", "0.0", "0.0", "0.0"),
        c("100\r0.5\r", "10000ohm-cm", "50cm", "112.8", "78.2", "56.4")})
    ExpectSameFigures(PlateScreen, each);
}

TEST(CommandsMatchScreens, Rods) {
  const auto c = [](const char* keys, Arguments values, const char* one, const char* two,
                    const char* three, const char* four) {
    return Case{keys,
                {"rods", "--resistivity", values[0], "--length", values[1], "--diameter", values[2],
                 "--spacing", values[3]},
                {{"resistivity_ohm_m", "R.  Resistivity of Soil = ", ""},
                 {"length_m", "L.  Length of rod = ", ""},
                 {"diameter_mm", "D.  Diameter of rod = ", ""},
                 {"spacing_m", "S.  Spacing between rods = ", ""},
                 {"one_rod_ohm", "Resistance of ONE isolated rod = ", one},
                 {"two_rods_ohm", "Resistance of TWO rods in parallel = ", two},
                 {"three_rods_ohm", "Resistance of THREE rods in parallel = ", three},
                 {"four_rods_ohm", "Resistance of FOUR rods in parallel = ", four}}};
  };
  for (const Case& each : {
           c("100\r2\r16\r4\r", {"100", "2", "16", "4"}, "49.5", "26.5", "18.9", "14.9"),
           c("100\r2\r16\r8\r", {"100", "2", "16", "8"}, "49.5", "25.7", "17.8", "13.7"),
           c("200\r2\r16\r4\r", {"200", "2", "16", "4"}, "98.9", "53.1", "37.8", "29.7"),
           c("100\r10\r16\r4\r", {"100", "10", "16", "4"}, "12.5", "7.3", "5.6", "4.7"),
           c("100\r2\r8\r4\r", {"100", "2", "8", "4"}, "55.0", "29.3", "20.7", "16.2"),
           c("100\r2\r16\r4\r", {"100", "200cm", "1.6cm", "4000mm"}, "49.5", "26.5", "18.9",
             "14.9"),
       })
    ExpectSameFigures(ParallelRodsScreen, each);
}

// The two rows of sixteen values: the words after "Ohms" under each header.
std::vector<std::string> RadialScreenValues() {
  std::vector<std::string> values;
  for (const char* header : {"Radials   1 ", "Radials   10 "}) {
    const int row = FindOnScreen(header).row + 1;
    std::vector<std::vector<std::string>> words = WordsOfLines(RowText(row));
    if (words.empty() || words[0].empty() || words[0][0] != "Ohms") return {};
    values.insert(values.end(), words[0].begin() + 1, words[0].end());
  }
  return values;
}

TEST(CommandsMatchScreens, Radials) {
  const struct {
    std::string keys;
    Arguments command;
    std::vector<std::string> byHand;  // the sixteen counts, then the disk
  } cases[] = {
      {"100\r10\r2\r100\r",
       {"--resistivity", "100", "--length", "10", "--diameter", "2", "--depth", "100"},
       {"19.9", "11.2", "8.3", "6.8", "6.0", "5.4", "5.0", "4.7", "4.2", "3.4", "3.1", "2.9", "2.8",
        "2.8", "2.7", "2.7", "2.5"}},
      {"100\r80\r0.5\r50\r",
       {"--resistivity", "100", "--length", "80", "--diameter", "0.5", "--depth", "50"},
       {"5.8", "3.1", "2.2", "1.7", "1.4", "1.2", "1.1", "1.0", "0.9", "0.6", "0.5", "0.5", "0.4",
        "0.4", "0.4", "0.4", "0.3"}},
      {"1\r1000\r0.1\r1\r",
       {"--resistivity", "1", "--length", "1000", "--diameter", "0.1", "--depth", "1"},
       {"3.2", "1.6", "1.1", "0.9", "0.7", "0.6", "0.5", "0.5", "0.4", "0.2", "0.2", "0.1", "0.1",
        "0.1", "0.1", "0.1", "0.0"}},
      // Units: 33 ft is 10.0584 m, 12awg 2.0525253884939 mm, 4 in 101.6 mm.
      {"100\r10.0584\r2.0525253884939\r101.6\r",
       {"--resistivity", "10000ohm-cm", "--length", "33ft", "--diameter", "12awg", "--depth",
        "4in"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(RunScripted(c.keys, RadialSystemScreen).status, kStatusBreak);
    Arguments command = c.command;
    command.insert(command.begin(), "radials");
    const TableRun table = RunTable(command);
    EXPECT_EQ(table.status, 0);
    ASSERT_EQ(table.rows.size(), 16u);
    std::vector<std::string> fromCommand, fromScreen = RadialScreenValues();
    for (const Row& row : table.rows) fromCommand.push_back(row.at("resistance_ohm"));
    fromCommand.push_back(table.rows[0].at("disk_ohm"));
    fromScreen.push_back(ShownAfter("resistance of a surface disk of same radius = "));
    EXPECT_EQ(fromCommand, fromScreen);
    if (!c.byHand.empty()) {
      EXPECT_EQ(fromScreen, c.byHand);
    }
    const char* const echoes[][2] = {
        {"resistivity_ohm_m", "R.  Resistivity of Soil = "},
        {"length_m", "L.  Length of one radial wire = "},
        {"diameter_mm", "D.  Diameter of wire = "},
        {"depth_mm", "U.  Depth of wire below soil surface = "},
    };
    for (const auto& echo : echoes)
      EXPECT_EQ(table.rows[0].at(echo[0]), ShownAfter(echo[1])) << echo[0];
  }
}

// The command line that gives the values typed, one per line, to the options in order.
Arguments FromKeys(const char* command, const std::vector<const char*>& options,
                   const std::string& keys) {
  Arguments arguments = {command};
  std::size_t at = 0;
  for (const char* option : options) {
    const std::size_t end = keys.find('\r', at);
    arguments.push_back(option);
    arguments.push_back(keys.substr(at, end - at));
    at = end + 1;
  }
  return arguments;
}

struct Calculator {
  void (*screen)();
  const char* command;
  std::vector<const char*> options;                          // in the order the screen asks
  std::vector<std::pair<const char*, const char*>> results;  // column and screen label
};

const Calculator kOneRod{OneRodResistivityScreen,
                         "one-rod",
                         {"--length", "--diameter", "--resistance"},
                         {{"resistivity_ohm_m", "Soil resistivity in vicinity of rod = "}}};
const Calculator kThreeRod{ThreeRodScreen,
                           "three-rod",
                           {"--length", "--diameter", "--leads", "--ab", "--ac", "--bc"},
                           {{"rod_a_ohm", "Rod A = "},
                            {"rod_b_ohm", "Rod B = "},
                            {"rod_c_ohm", "Rod C = "},
                            {"resistivity_ohm_m", "Soil resistivity averaged over the site = "}}};
const Calculator kPlate{
    PlateScreen,
    "plate",
    {"--resistivity", "--side"},
    {{"surface_ohm", "Square plate or mat, laid on surface of soil = "},
     {"upright_ohm", "Square plate buried, vertical, with top edge at surface = "},
     {"deep_ohm", "Square plate very deeply buried, any orientation = "}}};
const Calculator kRods{ParallelRodsScreen,
                       "rods",
                       {"--resistivity", "--length", "--diameter", "--spacing"},
                       {{"one_rod_ohm", "Resistance of ONE isolated rod = "},
                        {"two_rods_ohm", "Resistance of TWO rods in parallel = "},
                        {"three_rods_ohm", "Resistance of THREE rods in parallel = "},
                        {"four_rods_ohm", "Resistance of FOUR rods in parallel = "}}};
const Calculator kRadials{RadialSystemScreen,
                          "radials",
                          {"--resistivity", "--length", "--diameter", "--depth"},
                          {{"resistance_ohm", "Ohms"}}};

// The fault cases of the screens' own tests: the command's first row stops at the same
// fault after the same results, and the command ends with the screen's status.
TEST(CommandsMatchScreens, FaultAsTheScreensDo) {
  const struct {
    const Calculator& calculator;
    std::string keys;
    int fault;
    std::size_t shownBefore;  // results the screen shows before it stops
  } cases[] = {
      {kOneRod, "1.5\r0\r50\r", 200, 0},
      {kOneRod, "0\r16\r50\r", 200, 0},
      {kOneRod, "1e200\r1\r50\r", 205, 0},
      {kThreeRod, "2\r0\r0.6\r95\r120\r135\r", 200, 3},
      {kThreeRod, "0\r16\r0.6\r95\r120\r135\r", 200, 3},
      {kThreeRod, "1e10\r1e-300\r0.6\r95\r120\r135\r", 205, 3},
      {kPlate, "100\r0\r", 200, 0},
      {kPlate, "1e10\r1e-300\r", 205, 0},
      {kRods, "100\r2\r0\r4\r", 200, 0},
      {kRods, "100\r0\r16\r4\r", 200, 0},
      {kRods, "100\r2\r1e-306\r4\r", 205, 0},
      {kRods, "100\r-2\r16\r4\r", 207, 1},
      {kRods, "100\r2\r16\r0\r", 200, 1},
      {kRods, "100\r2\r16\r-2\r", 207, 1},
      {kRods, "100\r1\r2000\r4\r", 200, 1},
      {kRods, "100\r-2\r16\r0\r", 207, 1},
      {kRods, "100\r1\r2000\r-1\r", 207, 1},
      {kRadials, "100\r10\r0\r100\r", 200, 0},
      {kRadials, "100\r10\r2\r0\r", 200, 0},
      {kRadials, "100\r10\r-2\r100\r", 207, 0},
      {kRadials, "100\r10\r2\r-100\r", 207, 0},
      {kRadials, "100\r0\r2\r100\r", 207, 0},
      {kRadials, "100\r-10\r2\r100\r", 207, 0},
      {kRadials, "0\r10\r2\r100\r", 200, 0},
      {kRadials, "-100\r10\r2\r100\r", 207, 0},
      {kRadials, "100\r0.01\r2\r100\r", 207, 0},
      {kRadials, "100\r10\r0\r-100\r", 200, 0},
      {kRadials, "100\r0\r2\r0\r", 200, 0},
  };
  for (const auto& c : cases) {
    const Calculator& calculator = c.calculator;
    SCOPED_TRACE(std::string(calculator.command) + " " + c.keys);
    EXPECT_EQ(RunScripted(c.keys, calculator.screen).status, c.fault);
    const Position message = FindOnScreen("Runtime error " + std::to_string(c.fault) + " at ");
    const TableRun table = RunTable(FromKeys(calculator.command, calculator.options, c.keys));
    EXPECT_EQ(table.status, c.fault);
    ASSERT_FALSE(table.rows.empty());
    const Row& row = table.rows[0];
    for (std::size_t i = 0; i < c.shownBefore; ++i)
      EXPECT_EQ(row.at(calculator.results[i].first), ShownAfter(calculator.results[i].second));
    const char* stopped = calculator.results[c.shownBefore].first;
    EXPECT_EQ(row.at(stopped), "error") << stopped;
    EXPECT_NE(message.row, 0) << "the screen shows no run-time error";
  }
}

}  // namespace
