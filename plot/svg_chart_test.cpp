#include "plot/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

// The value of one attribute of an element's text, or "" when it has none.
std::string Attribute(const std::string& element, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(element, match, std::regex(" " + name + "=\"([^\"]*)\""))) return "";
  return match[1];
}

// Every element of the SVG text that starts with `start`, up to its closing '>'.
std::vector<std::string> Elements(const std::string& svg, const std::string& start) {
  std::vector<std::string> elements;
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1))
    elements.push_back(svg.substr(at, svg.find('>', at) - at + 1));
  return elements;
}

std::string Drawn(const Chart& chart) {
  std::string svg;
  EXPECT_EQ(WriteSvg(chart, svg), "");
  return svg;
}

TEST(SvgLayout, PlacesValuesInDecadesOnALogarithmicAxis) {
  // x over 1..1000 on 800 px: a decade is 266.67 px and 2 lies log10(2) = 0.30103 of one
  // in. y over 10..1000 on 300 px down from the top: 100 halfway.
  SvgLayout layout;
  layout.plotWidth = 800;
  layout.plotHeight = 300;
  layout.x = LogAxis(1, 1000, 10);
  layout.y = LogAxis(10, 1000, 8);
  const struct {
    double value, pixel;
  } xs[] = {{1, 0}, {2, 80.27}, {10, 266.67}, {100, 533.33}, {1000, 800}};
  for (const auto& x : xs) EXPECT_NEAR(layout.PixelX(x.value), x.pixel, 0.01) << x.value;
  EXPECT_NEAR(layout.PixelY(1000), 0, 0.01);
  EXPECT_NEAR(layout.PixelY(100), 150, 0.01);
  EXPECT_NEAR(layout.PixelY(10), 300, 0.01);
}

TEST(WriteSvg, TicksALogarithmicAxisAtItsDecadesAndMinorsBetween) {
  Chart chart{"wenner", "spacing_m", "resistivity_ohm_m", {}};
  for (double spacing : {1.0, 3.0, 30.0, 1000.0}) chart.AddPoint("", spacing, 100 + spacing);
  chart.logX = true;
  const std::string svg = Drawn(chart);
  const std::string area = Elements(svg, "<rect class=\"plot-area\"")[0];
  const double left = std::stod(Attribute(area, "x")), width = std::stod(Attribute(area, "width"));
  const std::regex tick("<g class=\"x-tick\"><line x1=\"([0-9.]+)\"[^>]*/><text[^>]*>([^<]*)<");
  std::vector<std::string> labels;
  std::vector<double> fractions;
  for (std::sregex_iterator it(svg.begin(), svg.end(), tick), end; it != end; ++it) {
    fractions.push_back((std::stod((*it)[1]) - left) / width);
    labels.push_back((*it)[2]);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "10", "100", "1000"}));
  const double thirds[] = {0, 1.0 / 3, 2.0 / 3, 1};
  ASSERT_EQ(fractions.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(fractions[i], thirds[i], 0.2 / width);
  // 2..9 in each of three decades, unlabelled; the first log10(2) / 3 of the way.
  std::vector<double> minorFractions;
  for (const std::string& line : Elements(svg, "<line "))
    if (Attribute(line, "class") == "x-minor-tick")
      minorFractions.push_back((std::stod(Attribute(line, "x1")) - left) / width);
  ASSERT_EQ(minorFractions.size(), 24u);
  EXPECT_NEAR(minorFractions[0], std::log10(2.0) / 3, 0.2 / width);
  EXPECT_NEAR(minorFractions[23], (2 + std::log10(9.0)) / 3, 0.2 / width);
  // y 101..1100 in at most 8 steps: 100s take 10 (100..1100), 200s take 6: 0..1200, 7 ticks.
  EXPECT_EQ(Elements(svg, "<g class=\"y-tick\"").size(), 7u);
  EXPECT_EQ(svg.find("y-minor-tick"), std::string::npos);  // y is in equal steps
}

TEST(WriteSvg, DashesADashedSeriesAndItsLegendStroke) {
  Chart chart{"radials", "length_m", "resistance_ohm", {}};
  for (double length : {5.0, 10.0, 15.0}) {
    chart.AddPoint("count=4", length, 100 / length);
    chart.AddPoint("limit", length, 10);
  }
  chart.series[1].dashed = true;
  const std::string svg = Drawn(chart);
  const std::vector<std::string> series = Elements(svg, "<g class=\"series\"");
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(Attribute(series[0], "stroke-dasharray"), "");
  EXPECT_EQ(Attribute(series[1], "stroke-dasharray"), "6 4");
  // The legend's strokes, in series order, after the legend's opening.
  const std::string legend = svg.substr(svg.find("<g class=\"legend\">"));
  const std::vector<std::string> swatches = Elements(legend, "<line ");
  ASSERT_EQ(swatches.size(), 2u);
  EXPECT_EQ(Attribute(swatches[0], "stroke-dasharray"), "");
  EXPECT_EQ(Attribute(swatches[1], "stroke-dasharray"), "6 4");
  EXPECT_EQ(Attribute(swatches[1], "stroke"), Attribute(series[1], "stroke"));
  // Three points each, sparse enough for dots, but the limit's points are not results.
  const std::string limit = svg.substr(svg.find(series[1]));
  EXPECT_EQ(Elements(svg.substr(0, svg.find(series[1])), "<circle").size(), 3u);
  EXPECT_EQ(Elements(limit.substr(0, limit.find("</g>")), "<circle").size(), 0u);
}

// Dots mark every point of the results' lines while they hold at most 100 points between
// them; a dashed limit's points, however many, neither count nor get dots.
TEST(WriteSvg, MarksThePointsOfTheResultsWhileTheyAreAtMostAHundred) {
  const struct {
    std::vector<int> results;  // the points of each result's line
    int limitPoints;           // of a dashed limit beside them; 0: none
    std::size_t dots;
  } cases[] = {
      {{100}, 0, 100},  {{101}, 0, 0},      {{100}, 100, 100}, {{101}, 101, 0},
      {{99}, 1000, 99}, {{50, 50}, 0, 100}, {{50, 51}, 0, 0},  {{2}, 200, 2},
  };
  for (const auto& c : cases) {
    Chart chart{"radials", "count", "resistance_ohm", {}};
    for (std::size_t line = 0; line < c.results.size(); ++line)
      for (int x = 1; x <= c.results[line]; ++x)
        chart.AddPoint("result " + std::to_string(line), x, 100.0 / x + static_cast<double>(line));
    for (int x = 1; x <= c.limitPoints; ++x) chart.AddPoint("limit", x, 1);
    if (c.limitPoints > 0) chart.series.back().dashed = true;
    EXPECT_EQ(Elements(Drawn(chart), "<circle").size(), c.dots)
        << ::testing::PrintToString(c.results) << " and a limit of " << c.limitPoints;
  }
}

// The legend beside a plot 396 px high (one title line) has rows of 18 px, 33 for a label
// on two lines: 22 rows fit; past them a row is kept for "and N more", except that the one
// entry it would stand for takes that row itself, its label cut to one line.
TEST(WriteSvg, ShowsTheLegendEntriesThatFitAndHowManyMoreNeverJustOne) {
  const struct {
    int oneLine, twoLines;  // entries with labels of one line, then of two
    std::size_t shown;
    const char* more;  // the text after them, "" for none
    bool lastCut;      // the last label shown is cut to one line
  } cases[] = {
      {21, 0, 21, "", false},
      {22, 0, 22, "", false},
      {23, 0, 21, "and 2 more", false},
      {30, 0, 21, "and 9 more", false},
      {21, 1, 22, "", true},
      {20, 2, 20, "and 2 more", false},
      {4, 10, 14, "", true},
      {1, 12, 11, "and 2 more", false},
      {0, 12, 12, "", false},  // 396 px exactly
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.oneLine) + " + " + std::to_string(c.twoLines));
    Chart chart{"radials", "count", "resistance_ohm", {}};
    for (int i = 0; i < c.oneLine + c.twoLines; ++i) {
      const std::string label = i < c.oneLine
                                    ? "line " + std::to_string(i)
                                    : "a label that wraps onto two lines " + std::to_string(i);
      for (double x : {1.0, 2.0}) chart.AddPoint(label, x, x + i);
    }
    const std::string svg = Drawn(chart);
    const std::vector<std::string> labels = Elements(svg, "<text class=\"legend-label\"");
    EXPECT_EQ(labels.size(), c.shown);
    const std::size_t more = svg.find("class=\"legend-more\">");
    const std::size_t at = more == std::string::npos ? more : svg.find('>', more) + 1;
    EXPECT_EQ(more == std::string::npos ? "" : svg.substr(at, svg.find('<', at) - at), c.more);
    if (c.shown > static_cast<std::size_t>(c.oneLine)) {  // the last shown has two lines
      const std::string last = labels.empty() ? "" : svg.substr(svg.rfind(labels.back()));
      const std::string text = last.substr(0, last.find("</text>"));
      EXPECT_EQ(text.find("<tspan") == std::string::npos, c.lastCut) << text;
      EXPECT_EQ(text.ends_with("..."), c.lastCut) << text;
    }
  }
}

}  // namespace
