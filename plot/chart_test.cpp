#include "plot/chart.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "plot/axis.h"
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

Chart Sweep(std::initializer_list<PlotPoint> points, bool logX = false, bool logY = false) {
  Chart chart{"rods", "length_m", "resistance_ohm", {}};
  for (const PlotPoint& point : points) chart.AddPoint("", point.x, point.y);
  chart.logX = logX;
  chart.logY = logY;
  return chart;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer holds freed memory back from reuse, so the charts' peaks add up.
constexpr long kMostGrowthKibibytes = 256 * 1024;
#else
constexpr long kMostGrowthKibibytes = 16 * 1024;
#endif

long PeakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(CheckPlottable, DegenerateValuesGiveAChartOrOneLineQuickly) {
  const double aFewUlpsAboveOne = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
  const struct {
    const char* name;
    Chart chart;
    std::string problem;
  } cases[] = {
      {"x a few ulps apart", Sweep({{1, 3}, {aFewUlpsAboveOne, 4}}), ""},
      {"y a few ulps apart", Sweep({{1, 1}, {2, aFewUlpsAboveOne}}), ""},
      {"one distinct y", Sweep({{1, 7}, {2, 7}, {3, 7}}), ""},
      {"every y zero", Sweep({{1, 0}, {2, 0}}), ""},
      {"x from 0 to 1e300", Sweep({{0, 1}, {1e300, 2}}), ""},
      {"y from -1e300 to 1e300", Sweep({{1, -1e300}, {2, 1e300}}), ""},
      {"y subnormal", Sweep({{1, 1e-320}, {2, 2e-320}}),
       "the y values are too small to plot: all within 1e-290 of zero"},
      {"x subnormal", Sweep({{0, 1}, {5e-324, 2}}),
       "the x values are too small to plot: all within 1e-290 of zero"},
      {"y beyond 1e305", Sweep({{1, 0}, {2, 1e306}}),
       "the y values are too large to plot: beyond 1e+305 in size"},
      {"log y of zero", Sweep({{1, 0}, {2, 5}}, false, true),
       "a logarithmic y axis needs values above zero; 0 is not"},
      {"log x of a negative", Sweep({{-2, 1}, {3, 5}}, true, false),
       "a logarithmic x axis needs values above zero; -2 is not"},
      {"log y below 1e-290", Sweep({{1, 1e-300}, {2, 1}}, false, true),
       "a logarithmic y axis needs values of at least 1e-290; 1e-300 is not"},
      {"log y subnormal", Sweep({{1, 5e-324}, {2, 1}}, false, true),
       "a logarithmic y axis needs values of at least 1e-290; 4.94066e-324 is not"},
      {"log axes from 1e-290 to 1e305", Sweep({{1e-290, 1e-290}, {1e305, 1e305}}, true, true), ""},
      {"log y a few ulps apart", Sweep({{1, 1}, {2, aFewUlpsAboveOne}}, false, true), ""},
      {"log y one power of ten", Sweep({{1, 100}, {2, 100}}, false, true), ""},
  };
  const long peakBefore = PeakKibibytes();
  for (const auto& c : cases) {
    const auto start = std::chrono::steady_clock::now();
    std::string svg, small, large;
    EXPECT_EQ(WriteSvg(c.chart, svg), c.problem) << c.name;
    EXPECT_EQ(DrawBraille(c.chart, 80, 24, small), c.problem) << c.name;
    EXPECT_EQ(DrawBraille(c.chart, 65535, 65535, large), c.problem) << c.name;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)) << c.name;
    EXPECT_EQ(c.problem.find('\n'), std::string::npos) << c.name;
    if (!c.problem.empty()) continue;
    // Two to 65 labelled ticks on each axis, the few points and a bounded number of lines.
    EXPECT_GE(Count(svg, "class=\"x-tick\""), 2u) << c.name;
    EXPECT_LE(Count(svg, "class=\"x-tick\""), kMostIntervals + 1u) << c.name;
    EXPECT_GE(Count(svg, "class=\"y-tick\""), 2u) << c.name;
    EXPECT_LE(Count(svg, "<line"), 2000u) << c.name;
    EXPECT_LE(svg.size(), 256u * 1024) << c.name;
    EXPECT_EQ(Count(small, "\n"), 24u) << c.name;
    EXPECT_EQ(Count(large, "\n"), static_cast<std::size_t>(kMostBrailleRows)) << c.name;
  }
  // Nothing near the gigabytes an unbounded tick loop takes.
  EXPECT_LT(PeakKibibytes() - peakBefore, kMostGrowthKibibytes);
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

namespace {

// A series naming another that has a colour of its own shares it, before or after it; the
// rest count on in order. Naming no series, itself, or one that names another in turn
// leaves a series its own colour.
TEST(SeriesColours, ALimitSharesTheColourOfItsResultAndTheOthersCountOn) {
  const struct {
    std::vector<int> colourOf;
    std::vector<std::size_t> colours;
  } cases[] = {
      {{-1, 0, -1, 2, -1, 9}, {0, 0, 1, 1, 2, 3}},  // 9: no such series
      {{1, -1, 3, -1}, {0, 0, 1, 1}},               // each limit before its result
      {{-1, 2, -1, -1}, {0, 1, 1, 2}},
      {{0, -1}, {0, 1}},        // itself
      {{-1, 0, 1}, {0, 0, 1}},  // one that shares in turn
  };
  for (const auto& c : cases) {
    Chart chart;
    for (const int colourOf : c.colourOf)
      chart.series.push_back(PlotSeries{"", {}, colourOf >= 0, colourOf});
    EXPECT_EQ(SeriesColours(chart), c.colours) << ::testing::PrintToString(c.colourOf);
  }
}

}  // namespace
