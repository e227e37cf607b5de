#include "plot/braille_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <tuple>

#include "plot/text_fit.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Radials at lengths 5:30:5 m for two wire counts; the 16-wire result at 15 m faulted.
Chart LengthSweep() {
  Chart chart{"radials: resistivity 100 ohm_m, diameter 2 mm, depth 100 mm",
              "length_m",
              "resistance_ohm",
              {}};
  const double lengths[] = {5, 10, 15, 20, 25, 30};
  const double fourWires[] = {40, 26, 20, 17, 15, 14};
  const double sixteenWires[] = {16, 11, kNaN, 8, 7.5, 7};
  for (int i = 0; i < 6; ++i) chart.AddPoint("count=4", lengths[i], fourWires[i]);
  for (int i = 0; i < 6; ++i) chart.AddPoint("count=16", lengths[i], sixteenWires[i]);
  return chart;
}

std::string Drawn(const Chart& chart, int columns, int rows, BrailleOptions options = {}) {
  std::string out;
  EXPECT_EQ(DrawBraille(chart, columns, rows, out, options), "");
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The dot bits of the braille character at a column of a line (0 for anything else).
int DotsAt(const std::string& line, int column) {
  std::size_t at = 0;
  for (int seen = 0; at < line.size(); ++at)
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80 && seen++ == column) break;
  if (at + 2 >= line.size() || line[at] != '\xe2') return 0;
  // U+2800 + bits is E2, A0 + bits / 64, 80 + bits % 64.
  const int high = static_cast<unsigned char>(line[at + 1]) - 0xA0;
  const int low = static_cast<unsigned char>(line[at + 2]) - 0x80;
  return high >= 0 && high < 4 ? high * 64 + low : 0;
}

TEST(DrawBraille, MatchesTheGoldenLengthSweep) {
  const std::string drawn = Drawn(LengthSweep(), 80, 24);
  std::ifstream golden(PLOT_TESTDATA_DIR "/length_sweep_80x24.txt");
  EXPECT_TRUE(golden) << "missing golden file";
  std::stringstream expected;
  if (golden) expected << golden.rdbuf();
  if (drawn != expected.str()) std::ofstream("length_sweep_80x24.actual.txt") << drawn;
  EXPECT_EQ(drawn, expected.str()) << "drawn chart written to length_sweep_80x24.actual.txt";
}

TEST(DrawBraille, PutsTheSweepsPointsOnTheDotsWorkedByHand) {
  // 80 x 24: title, y label, 18 plot rows (72 dots), axis, ticks, x label, legend. The y
  // ticks 5..40 take two columns, the axis one, and the last x label "30" half of two:
  // 76 cells (152 dots) for x 5..30. Dot column round((x - 5) / 25 * 151), dot row
  // round((40 - y) / 35 * 71); plot row r is line r + 2, cell c is column c + 3.
  const std::vector<std::string> lines = Lines(Drawn(LengthSweep(), 80, 24));
  const struct {
    double x, y;
    int dotColumn, dotRow;
  } points[] = {
      {5, 40, 0, 0},  {10, 26, 30, 28}, {15, 20, 60, 41}, {20, 17, 91, 47},   {25, 15, 121, 51},
      {5, 16, 0, 49}, {10, 11, 30, 59}, {20, 8, 91, 65},  {25, 7.5, 121, 66},
  };
  const int bits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  for (const auto& p : points) {
    const std::string& line = lines[static_cast<std::size_t>(p.dotRow / 4 + 2)];
    EXPECT_TRUE(DotsAt(line, p.dotColumn / 2 + 3) & bits[p.dotRow % 4][p.dotColumn % 2])
        << p.x << "," << p.y;
  }
  // The last points, (30, 14) at dot (151, 53) and (30, 7) at dot (151, 67), carry the
  // series' letters; the faulted 16-wire result leaves cells 16..44 of its rows empty.
  EXPECT_EQ(lines[13 + 2].substr(lines[15].size() - 1), "A");
  EXPECT_EQ(lines[16 + 2].substr(lines[18].size() - 1), "B");
  EXPECT_EQ(lines[23], "A count=4   B count=16");
}

TEST(DrawBraille, KeepsWithinTheSizeItIsGiven) {
  const struct {
    int columns, rows;
  } sizes[] = {{80, 24}, {40, 12}, {30, 10}, {132, 50}, {200, 60}};
  for (const auto& size : sizes) {
    const std::vector<std::string> lines = Lines(Drawn(LengthSweep(), size.columns, size.rows));
    EXPECT_LE(static_cast<int>(lines.size()), size.rows) << size.columns << "x" << size.rows;
    for (const std::string& line : lines) {
      EXPECT_LE(TextWidth(line), size.columns) << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << "trailing blank: " << line;
    }
  }
  std::string out;
  EXPECT_EQ(DrawBraille(LengthSweep(), 80, 7, out), "the terminal is too small for a plot");
  EXPECT_EQ(DrawBraille(LengthSweep(), 11, 24, out), "the terminal is too small for a plot");
  EXPECT_EQ(out, "");
}

// Two series on 0..100 both ways, which at 80 x 24 (title, y label, 18 plot rows, axis,
// ticks, x label, legend) take y ticks 0, 20, ..., 100 (a 3-column gutter) and x ticks
// 0, 10, ..., 100, the last label "100" leaving 75 cells: dot column round(x / 100 * 149),
// dot row round((100 - y) / 100 * 71), and cell c of plot row r at column c + 4 of line
// r + 2.
Chart TwoOnAHundred(std::initializer_list<PlotPoint> first,
                    std::initializer_list<PlotPoint> second) {
  Chart chart{"crossing", "length_m", "ohm", {}};
  for (const PlotPoint& p : first) chart.AddPoint("rising", p.x, p.y);
  for (const PlotPoint& p : second) chart.AddPoint("limit", p.x, p.y);
  return chart;
}

// A sounding on logarithmic axes beside a dashed limit.
Chart Sounding() {
  Chart chart{"wenner", "spacing_m", "resistivity_ohm_m", {}};
  for (double spacing : {0.5, 2.0, 10.0, 50.0, 200.0}) {
    chart.AddPoint("measured", spacing, 80 * std::sqrt(1 + spacing));
    chart.AddPoint("limit", spacing, 400);
  }
  chart.series[1].dashed = true;
  chart.logX = chart.logY = true;
  return chart;
}

// The text of the cell at a column of a line: one code point, "" past its end.
std::string CellAt(const std::string& line, int column) {
  std::size_t at = 0;
  for (int seen = 0; at < line.size(); ++at)
    if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80 && seen++ == column) break;
  std::size_t end = at + 1;
  while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) ++end;
  return at < line.size() ? line.substr(at, end - at) : "";
}

// The colour codes that each braille character of the text is written in.
std::vector<int> BrailleColours(const std::string& text) {
  std::vector<int> colours;
  int current = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\x1b') {
      current = std::stoi(text.substr(at + 2));
      at = text.find('m', at);
    } else if (text.compare(at, 2, "\xe2\xa0") == 0 || text.compare(at, 2, "\xe2\xa1") == 0 ||
               text.compare(at, 2, "\xe2\xa2") == 0 || text.compare(at, 2, "\xe2\xa3") == 0) {
      colours.push_back(current);
    }
  }
  return colours;
}

TEST(DrawBraille, ColoursOnlyWhenAsked) {
  for (const Chart& chart : {LengthSweep(), Sounding()}) {
    const std::string plain = Drawn(chart, 80, 24);
    const std::string coloured = Drawn(chart, 80, 24, BrailleOptions{true});
    EXPECT_EQ(plain.find('\x1b'), std::string::npos) << chart.title;
    EXPECT_NE(coloured.find("\x1b[31m"), std::string::npos) << chart.title;
    EXPECT_NE(coloured.find("\x1b[32m"), std::string::npos) << chart.title;
    EXPECT_EQ(std::regex_replace(coloured, std::regex("\x1b\\[[0-9]+m"), ""), plain) << chart.title;
  }
}

TEST(DrawBraille, CellsSharedByLinesTakeTheFirstSeriesColour) {
  // The same line twice: every cell is shared, and all of them are the first's red (31),
  // though the second was drawn over it.
  const Chart chart = TwoOnAHundred({{0, 0}, {100, 100}}, {{0, 0}, {100, 100}});
  const std::vector<int> colours = BrailleColours(Drawn(chart, 80, 24, BrailleOptions{true}));
  EXPECT_GE(colours.size(), 70u);
  for (int colour : colours) EXPECT_EQ(colour, 31);
}

TEST(DrawBraille, PutsEachLetterAtItsLinesLastDrawnPoint) {
  // rising ends at (100, 100), dot (149, 0): cell 74 of row 0. limit's last two results
  // faulted; its last drawn point (40, 60) is at dot (60, 28): cell 30 of row 7.
  const Chart chart =
      TwoOnAHundred({{0, 0}, {50, 50}, {100, 100}}, {{0, 80}, {40, 60}, {60, kNaN}, {100, kNaN}});
  const std::vector<std::string> lines = Lines(Drawn(chart, 80, 24));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(CellAt(lines[2], 74 + 4), "A");
  EXPECT_EQ(CellAt(lines[7 + 2], 30 + 4), "B");
  EXPECT_EQ(lines[23], "A rising   B limit");
}

TEST(DrawBraille, MovesLettersThatShareACellToTheNearestFreeOne) {
  // Three lines end at (50, 50), dot (75, 36): cell 37 of row 9. A keeps it; B takes the
  // cell to its right, C the one to its left.
  Chart chart{"crossing", "length_m", "ohm", {}};
  for (const auto& [label, x, y] :
       {std::tuple{"a", 0.0, 0.0}, {"b", 0.0, 100.0}, {"c", 100.0, 100.0}}) {
    chart.AddPoint(label, x, y);
    chart.AddPoint(label, 50, 50);
  }
  const std::vector<std::string> lines = Lines(Drawn(chart, 80, 24));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(CellAt(lines[9 + 2], 37 + 4), "A");
  EXPECT_EQ(CellAt(lines[9 + 2], 38 + 4), "B");
  EXPECT_EQ(CellAt(lines[9 + 2], 36 + 4), "C");
}

TEST(DrawBraille, DrawsADashedSeriesDotted) {
  // The level limit at y = 50 is dot row round(35.5) = 36, the top of plot row 9: its
  // dots in pairs 0-1, 4-5, ... fill the even cells and leave the odd ones blank, up to
  // where the rising line (dot row 36 near dot column 74) crosses it.
  Chart chart = TwoOnAHundred({{0, 0}, {100, 100}}, {{0, 50}, {100, 50}});
  chart.series[1].dashed = true;
  const std::vector<std::string> lines = Lines(Drawn(chart, 80, 24));
  ASSERT_EQ(lines.size(), 24u);
  for (int cell = 0; cell <= 30; ++cell)
    EXPECT_EQ(DotsAt(lines[9 + 2], cell + 4), cell % 2 == 0 ? 0x09 : 0) << cell;
  EXPECT_EQ(CellAt(lines[9 + 2], 74 + 4), "B");
}

TEST(DrawBraille, ScalesLogarithmicAxesInDecades) {
  // y = x over 1..1000 on both axes. 19 plot rows (76 dots): y ticks 1000, 100, 10, 1 at
  // dot rows 0, 25, 50, 75, plot rows 0, 6, 12, 18, with a 4-column gutter. The last x
  // label "1000" leaves 73 cells (146 dots): x ticks at dot columns 0, 48, 97, 145, cells
  // 0, 24, 48, 72, their labels centred from column 5 + cell - (width - 1) / 2.
  Chart chart{"rods", "spacing_m", "ohm", {}};
  for (double x : {1.0, 10.0, 100.0, 1000.0}) chart.AddPoint("", x, x);
  chart.logX = chart.logY = true;
  const std::vector<std::string> lines = Lines(Drawn(chart, 80, 24));
  ASSERT_EQ(lines.size(), 24u);
  const struct {
    int row;
    const char* start;
  } yTicks[] = {{0, "1000┤"}, {6, " 100┤"}, {12, "  10┤"}, {18, "   1┤"}};
  for (const auto& tick : yTicks)
    EXPECT_EQ(lines[static_cast<std::size_t>(tick.row + 2)].rfind(tick.start, 0), 0u) << tick.row;
  EXPECT_EQ(lines[3].rfind("    │", 0), 0u);
  EXPECT_EQ(lines[22], "     1" + std::string(23, ' ') + "10" + std::string(21, ' ') + "100" +
                           std::string(21, ' ') + "1000");
  const int bits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const struct { int dotColumn, dotRow; } points[] = {{0, 75}, {48, 50}, {97, 25}};
  for (const auto& p : points)
    EXPECT_TRUE(DotsAt(lines[static_cast<std::size_t>(p.dotRow / 4 + 2)], p.dotColumn / 2 + 5) &
                bits[p.dotRow % 4][p.dotColumn % 2])
        << p.dotColumn;
}

TEST(DrawBraille, KeepsToTheMostColumnsAndRowsWhateverTheTerminalSays) {
  const struct {
    int columns, rows;
  } sizes[] = {{65535, 65535}, {std::numeric_limits<int>::max(), 30}, {90, 65535}};
  for (const auto& size : sizes) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> lines = Lines(Drawn(Sounding(), size.columns, size.rows));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(static_cast<int>(lines.size()), std::min(size.rows, kMostBrailleRows));
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, TextWidth(line));
    EXPECT_LE(widest, std::min(size.columns, kMostBrailleColumns)) << size.columns;
    EXPECT_GT(widest, std::min(size.columns, kMostBrailleColumns) - 10) << size.columns;
  }
  std::string out;
  EXPECT_EQ(DrawBraille(Sounding(), -1, -1, out), "the terminal is too small for a plot");
}

TEST(DrawBraille, OneUnlabelledSeriesHasNoLegendOrLetter) {
  Chart chart{"radials", "count", "resistance_ohm", {}};
  for (int n = 1; n <= 80; ++n) chart.AddPoint("", n, 100.0 / n);
  const std::vector<std::string> lines = Lines(Drawn(chart, 80, 24));
  ASSERT_EQ(lines.size(), 24u);
  // Centred under 75 cells, right of the 3-column gutter ("100") and the axis.
  EXPECT_EQ(lines[23], std::string(39, ' ') + "count");
  for (int row = 2; row <= 20; ++row)
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].find('A'), std::string::npos) << row;
}

}  // namespace
