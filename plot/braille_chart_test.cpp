#include "plot/braille_chart.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>
#include <sstream>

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

TEST(DrawBraille, ColoursOnlyWhenAsked) {
  const std::string plain = Drawn(LengthSweep(), 80, 24);
  const std::string coloured = Drawn(LengthSweep(), 80, 24, BrailleOptions{true});
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[31m"), std::string::npos);
  EXPECT_NE(coloured.find("\x1b[32m"), std::string::npos);
  EXPECT_EQ(std::regex_replace(coloured, std::regex("\x1b\\[[0-9]+m"), ""), plain);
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
