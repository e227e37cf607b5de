#include "commands/sweep_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/sweep.h"

namespace {

// A made-up command: two lengths, a text input whose values stand for the words below,
// and two results, the first their product.
constexpr const char* kWords[] = {"screen", "dwight"};

constexpr InputOption kInputs[] = {
    {"first", "A", Quantity::kMetres, {"first_m"}, "one length"},
    {"second", "B", Quantity::kMetres, {"second_m"}, "another length"},
    {"way", "W", Quantity::kCount, {"way", ColumnType::kText}, "how it is worked out"},
};
constexpr Column kResults[] = {{"product_m2"}, {"other_ohm"}};

// Its rows: the three inputs in the order of their options, then the two results.
RowLayout Layout() {
  RowLayout layout;
  for (const InputOption& input : kInputs) {
    layout.slots[layout.inputCount] = static_cast<int>(layout.inputCount);
    layout.columns[layout.inputCount++] = input.column;
  }
  layout.columnCount = layout.inputCount;
  for (const Column& result : kResults) layout.columns[layout.columnCount++] = result;
  return layout;
}

const RowLayout kLayout = Layout();

struct Option {
  int input;
  std::vector<double> values;
};

// The options in the order written; any input not written keeps the value 1.
ParsedCommandLine Parsed(const std::vector<Option>& written) {
  ParsedCommandLine parsed;
  bool given[3] = {};
  for (const Option& option : written) {
    parsed.values[option.input] = ValueSet::List(option.values, Unit{});
    parsed.order[parsed.orderCount++] = option.input;
    given[option.input] = true;
  }
  for (int i = 0; i < 3; ++i) {
    if (given[i]) continue;
    parsed.values[i] = ValueSet::List({i == 2 ? 0.0 : 1.0}, Unit{});
    parsed.order[parsed.orderCount++] = i;
  }
  return parsed;
}

// Every row of the sweep fed to the chart as the command writes it: first * second, with
// the product left out (a fault) where `faulted` says.
Chart ChartOf(const ParsedCommandLine& parsed, bool (*faulted)(const double*) = nullptr) {
  SweepChart chart("made-up", kInputs, kLayout, parsed);
  EXPECT_EQ(chart.problem(), "");
  Sweep sweep;
  for (int k = 0; k < parsed.orderCount; ++k)
    sweep.AddAxis(parsed.values[parsed.order[k]], parsed.order[k]);
  double inputs[3] = {};
  sweep.Start(inputs);
  do {
    const bool fault = faulted != nullptr && faulted(inputs);
    const RowCell cells[] = {{inputs[0], {}},
                             {inputs[1], {}},
                             {inputs[2], kWords[static_cast<int>(inputs[2])]},
                             {inputs[0] * inputs[1], {}},
                             {7, {}}};
    chart.AddRow(cells, fault ? 3 : 5);
  } while (sweep.Next(inputs));
  return chart.chart();
}

std::string Points(const PlotSeries& series) {
  std::string text;
  for (const PlotPoint& p : series.points)
    text += (text.empty() ? "" : " ") + std::to_string(static_cast<int>(p.x)) + ":" +
            (std::isnan(p.y) ? "-" : std::to_string(static_cast<int>(p.y)));
  return text;
}

std::vector<std::string> Series(const Chart& chart) {
  std::vector<std::string> all;
  for (const PlotSeries& s : chart.series) all.push_back(s.label + " | " + Points(s));
  return all;
}

TEST(SweepChart, PlotsTheFirstResultAgainstTheFastestNumberWithALineForEachOtherValue) {
  const struct {
    const char* what;
    std::vector<Option> written;
    const char* title;
    const char* xLabel;
    std::vector<std::string> series;
  } cases[] = {
      {"one input swept: one line without a label",
       {{1, {2, 3, 5}}},
       "soilohms made-up: first_m=1, way=screen",
       "second_m",
       {" | 2:2 3:3 5:5"}},
      {"the one written last turns fastest and is x",
       {{1, {2, 3}}, {0, {10, 20, 30}}},
       "soilohms made-up: way=screen",
       "first_m",
       {"second_m=2 | 10:20 20:40 30:60", "second_m=3 | 10:30 20:60 30:90"}},
      {"a text input turning fastest names the lines; the fastest number is x",
       {{0, {0.5, 4}}, {1, {2, 3}}, {2, {0, 1}}},
       "soilohms made-up",
       "second_m",
       {"first_m=0.5, way=screen | 2:1 3:1", "first_m=0.5, way=dwight | 2:1 3:1",
        "first_m=4, way=screen | 2:8 3:12", "first_m=4, way=dwight | 2:8 3:12"}},
      {"values in the title and labels are short",
       {{0, {1.6277270247086007}}, {1, {1, 2}}, {2, {1}}},
       "soilohms made-up: first_m=1.62773, way=dwight",
       "second_m",
       {" | 1:1 2:3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Chart chart = ChartOf(Parsed(c.written));
    EXPECT_EQ(chart.title, c.title);
    EXPECT_EQ(chart.xLabel, c.xLabel);
    EXPECT_EQ(chart.yLabel, "product_m2");
    EXPECT_EQ(Series(chart), c.series);
  }
}

TEST(SweepChart, AFaultBeforeTheFirstResultBreaksTheLine) {
  const Chart chart =
      ChartOf(Parsed({{0, {1, 2, 3, 4}}}), [](const double* inputs) { return inputs[0] == 3; });
  EXPECT_EQ(Series(chart), std::vector<std::string>{" | 1:1 2:2 3:- 4:4"});
}

TEST(SweepChart, RefusesFromTheOptionsASweepItCannotPlot) {
  const struct {
    std::vector<Option> written;
    const char* problem;
  } cases[] = {
      {{}, "a plot needs a sweep of at least two points"},
      {{{0, {5}}, {1, {6}}}, "a plot needs a sweep of at least two points"},
      {{{2, {0, 1}}},
       "a plot needs a sweep of at least two points of a number; --way only tells "
       "the lines apart"},
      {{{0, std::vector<double>(1000, 1)}, {1, std::vector<double>(101, 1)}},
       "a plot takes at most 100000 points, and this sweep has 101000"},
      {{{0, std::vector<double>(1000, 1)}, {1, std::vector<double>(100, 1)}}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SweepChart("made-up", kInputs, kLayout, Parsed(c.written)).problem(), c.problem)
        << c.written.size() << " options";
  }
}

}  // namespace
