#include "plot/chart.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "plot/braille_chart.h"
#include "plot/svg_chart.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr const char* kNoSweep = "a plot needs a sweep of at least two points";
constexpr const char* kAllFaulted = "every result faulted: nothing to plot";

struct Row {
  const char* series;
  double x, y;
};

Chart ChartOf(std::initializer_list<Row> rows) {
  Chart chart{"radials", "length_m", "resistance_ohm", {}};
  for (const Row& row : rows) chart.AddPoint(row.series, row.x, row.y);
  return chart;
}

TEST(CheckPlottable, NamesWhyAChartCannotBeDrawn) {
  const struct {
    const char* name;
    Chart chart;
    std::string problem;
  } cases[] = {
      {"no points", ChartOf({}), kNoSweep},
      {"one point", ChartOf({{"", 5, 12}}), kNoSweep},
      {"one x in each series", ChartOf({{"n=4", 5, 12}, {"n=8", 5, 7}}), kNoSweep},
      {"every result faulted", ChartOf({{"", 5, kNaN}, {"", 10, kNaN}}), kAllFaulted},
      {"infinite is not a result", ChartOf({{"", 5, kInfinity}, {"", 10, -kInfinity}}),
       kAllFaulted},
      {"too far apart", ChartOf({{"", 5, DBL_MAX}, {"", 10, -DBL_MAX}}),
       "the values are too far apart to plot"},
      {"one sweep faulted, one point left", ChartOf({{"", 5, kNaN}, {"", 10, 3}}), ""},
      {"two series", ChartOf({{"n=4", 5, 12}, {"n=8", 10, 7}}), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPlottable(c.chart), c.problem) << c.name;
    std::string svg, braille;
    EXPECT_EQ(WriteSvg(c.chart, svg), c.problem) << c.name;
    EXPECT_EQ(DrawBraille(c.chart, 80, 24, braille), c.problem) << c.name;
    EXPECT_EQ(svg.empty(), !c.problem.empty()) << c.name;
    EXPECT_EQ(braille.empty(), !c.problem.empty()) << c.name;
  }
}

TEST(Chart, PointsGoToTheSeriesOfTheirLabelInTheOrderTheyCame) {
  const Chart chart = ChartOf({{"n=4", 5, 40}, {"n=8", 5, 20}, {"n=4", 10, 26}, {"n=8", 10, kNaN}});
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_EQ(chart.series[0].label, "n=4");
  EXPECT_EQ(chart.series[1].label, "n=8");
  ASSERT_EQ(chart.series[0].points.size(), 2u);
  EXPECT_EQ(chart.series[0].points[1].x, 10);
  EXPECT_EQ(chart.series[0].points[1].y, 26);
  EXPECT_TRUE(std::isnan(chart.series[1].points[1].y));
  const ValueRange y = YRange(chart);
  EXPECT_EQ(y.low, 20);
  EXPECT_EQ(y.high, 40);
}

}  // namespace
