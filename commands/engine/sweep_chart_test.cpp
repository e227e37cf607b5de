/*
 * Checks which series, points, labels and messages a SweepChart makes of a sweep, using a small
 * command invented for it. Each test lists the options as written; Parsed turns them into a
 * ParsedCommandLine. From there ProblemOf builds a chart only to read why it was refused, while
 * ChartOf runs a real Sweep over the same values and feeds each combination to AddRow. Series then
 * flattens the chart into short strings, so that a whole chart can be compared with a list in the
 * test.
 */
#include "commands/engine/sweep_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "commands/engine/sweep.h"

namespace {

// A made-up command: two lengths, a text input whose values stand for the words below,
// and three results: the product of the lengths and 7 in ohms, the last a limit, and 9 in
// ohm-metres.
constexpr const char* kWords[] = {"screen", "dwight"};

// An input's place here is its slot: 0, 1 and 2 are the numbers the tests write in Option and use
// to index parsed.values, written, inputs and names. Reordering the entries would change the
// meaning of every case.
constexpr InputOption kInputs[] = {
    {"first",
     "A",
     Quantity::kMetres,
     {"first_m", ColumnType::kNumber, 0, 1, "First length"},
     "one"},
    {"second",
     "B",
     Quantity::kMetres,
     {"second_m", ColumnType::kNumber, 0, 1, "Second length"},
     "another"},
    {"way", "W", Quantity::kCount, {"way", ColumnType::kText}, "how it is worked out"},
};
// The last string of other_ohm names the result it bounds and must match that column's name
// exactly, since PairLimits compares the two. The third result has another unit, so without --y it
// is not drawn.
constexpr Column kResults[] = {
    {"product_ohm", ColumnType::kNumber, 0, 1, "Product", "Ω"},
    {"other_ohm", ColumnType::kNumber, 0, 1, "Other", "Ω", "product_ohm"},
    {"third_ohm_m", ColumnType::kNumber, 0, 1, "Third", "Ω·m"}};

// Its rows: the three inputs in the order of their options, then the results.
RowLayout Layout() {
  RowLayout layout;
  // Slot and cell numbers are the same in this layout, because the inputs are laid out in option
  // order from cell 0. inputCount serves as the running index and ends at 3.
  for (const InputOption& input : kInputs) {
    layout.slots[layout.inputCount] = static_cast<int>(layout.inputCount);
    layout.columns[layout.inputCount++] = input.column;
  }
  // The results carry on where the inputs stop, in cells 3 to 5, and columnCount ends at 6.
  // ChartOf fills its cells by these numbers.
  layout.columnCount = layout.inputCount;
  for (const Column& result : kResults) layout.columns[layout.columnCount++] = result;
  return layout;
}

// A SweepChart holds its layout by reference, so the layout lives at namespace scope, where it
// outlasts each chart built here.
const RowLayout kLayout = Layout();
constexpr Unit kFeet{"ft", 3048, 10000, false, "_ft", "ft"};

// For inputs 0 and 1 the values are numbers in the given unit; for input 2 they are indexes into
// kWords, held as doubles so that one type serves all three.
struct Option {
  int input;
  std::vector<double> values;
  Unit unit = {};
};

// The way (input 2) by the index of its name, any other input as a number.
ValueSet Values(const Option& option) {
  if (option.input != 2) return ValueSet::List(option.values, option.unit);
  std::vector<std::size_t> indexes;
  for (double index : option.values) indexes.push_back(static_cast<std::size_t>(index));
  return ValueSet::Names(indexes);
}

// The options in the order written; any input not written keeps the value 1 (the way:
// screen).
ParsedCommandLine Parsed(const std::vector<Option>& written, const char* y = nullptr) {
  // The order in which the options are written matters: the last one added to parsed.order turns
  // fastest, and with equally many values the fastest number becomes x.
  ParsedCommandLine parsed;
  bool given[3] = {};
  for (const Option& option : written) {
    parsed.values[option.input] = Values(option);
    parsed.order[parsed.orderCount++] = option.input;
    given[option.input] = true;
  }
  // Inputs not written go after the written ones. Having one value each they never become groups,
  // so the chart puts them in the title, and they leave the turning order of the others as it was.
  for (int i = 0; i < 3; ++i) {
    if (given[i]) continue;
    parsed.values[i] = Values({i, {i == 2 ? 0.0 : 1.0}});
    parsed.order[parsed.orderCount++] = i;
  }
  parsed.y = y;
  return parsed;
}

// Only the constructor runs, as a problem is known before the first row. The result is returned by
// value because problem() refers to a string inside the temporary chart, which is gone once the
// statement ends.
std::string ProblemOf(const ParsedCommandLine& parsed) {
  const ShownInputs shown(kInputs, parsed, true);
  return SweepChart("made-up", kInputs, kLayout, shown, parsed).problem();
}

// Every row of the sweep fed to the chart as the command feeds it, the inputs as written:
// first * second, 7 and 9, with the results left out (a fault) where `faulted` says, and
// the 7 one that does not apply (absent) where `absent` says.
Chart ChartOf(const ParsedCommandLine& parsed, bool (*faulted)(const double*) = nullptr,
              bool (*absent)(const double*) = nullptr) {
  // Declared before the chart, which keeps a reference to it and so must be destroyed first.
  const ShownInputs shown(kInputs, parsed, true);
  SweepChart chart("made-up", kInputs, kLayout, shown, parsed);
  // The sweep passed in has to be one that can be plotted: this check records a failure but does
  // not stop the function, and AddRow needs the x cell and the results that the constructor chose.
  EXPECT_EQ(chart.problem(), "");
  Sweep sweep;
  // The axes follow parsed.order, the same order GroupSweptInputs reads, so the chart's idea of
  // the fastest input agrees with the rows it gets. None is tied here, so each axis turns on its
  // own.
  for (int k = 0; k < parsed.orderCount; ++k)
    sweep.AddAxis(parsed.values[parsed.order[k]], parsed.order[k]);
  const InputCells inputCells(shown, kLayout);
  SweepCase current;
  sweep.Start(current);
  RowCell cells[6];  // kept from row to row, as the command keeps them
  // Start has already filled the first combination, so the row is built before Next is asked for
  // another. A sweep of one combination would still give one row.
  do {
    // The product is made from the numbers as typed, not from those in the quantity's own unit: 30
    // ft by 2.5 ft gives 75, which keeps the expected points easy to work out.
    const double* written = current.written;
    const bool fault = faulted != nullptr && faulted(current.inputs);
    cells[2].text = kWords[current.names[2]];
    cells[3] = {written[0] * written[1], {}};
    // The whole cell is assigned in each row, which clears the absent flag and the dash of an
    // earlier row. An absent cell holds the number 0, so a chart that overlooked the flag would
    // show a 0 in the points.
    cells[4] = absent != nullptr && absent(current.inputs) ? RowCell{0, "-", true} : RowCell{7, {}};
    cells[5] = {9, {}};
    inputCells.Fill(current, cells);
    // A present count of 3 covers just the inputs. The result cells of a faulted row still hold
    // numbers, so it is this count alone that keeps them off the chart.
    chart.AddRow(cells, fault ? 3 : 6);
  } while (sweep.Next(current));
  return chart.chart();
}

// Writes a line as x:y pairs cut down to whole numbers, so 0.5 times 3, which is 1.5, reads as
// 3:1. Expected values must be cut the same way, and differences below one do not show.
std::string Points(const PlotSeries& series) {
  std::string text;
  for (const PlotPoint& p : series.points) {
    if (!text.empty()) text += ' ';
    text.append(std::to_string(static_cast<int>(p.x))).append(":");
    // NaN is caught before the cast, since converting it to an int is undefined.
    text.append(std::isnan(p.y) ? "-" : std::to_string(static_cast<int>(p.y)));
  }
  return text;
}

// Lists the series in the order their labels first appeared in the rows. A series with no label
// starts with the bare separator, " | ".
std::vector<std::string> Series(const Chart& chart) {
  std::vector<std::string> all;
  for (const PlotSeries& s : chart.series)
    all.push_back(std::string(s.label).append(" | ") + Points(s));
  return all;
}

// When the text input turns fastest, successive rows belong to different lines: first 0.5 with
// second 2 comes as screen, then dwight, before second becomes 3. AddRow finds each line again by
// its label, so each still gathers both of its points in x order.
TEST(SweepChart, PlotsEachResultAgainstTheFastestNumberWithALineForEachOtherValue) {
  const struct {
    const char* what;
    std::vector<Option> written;
    const char* title;
    const char* xLabel;
    std::vector<std::string> series;
  } cases[] = {
      {"one input swept: a line for each result of the first one's unit",
       {{1, {2, 3, 5}}},
       "soilohms made-up: first 1 m, way screen",
       "Second length (m)",
       {"Product | 2:2 3:3 5:5", "Other | 2:7 3:7 5:7"}},
      {"the one written last turns fastest and is x",
       {{1, {2, 3}}, {0, {10, 20}}},
       "soilohms made-up: way screen",
       "First length (m)",
       {"Product, second 2 m | 10:20 20:40", "Other, second 2 m | 10:7 20:7",
        "Product, second 3 m | 10:30 20:60", "Other, second 3 m | 10:7 20:7"}},
      {"a text input turning fastest names the lines; the fastest number is x",
       {{0, {0.5, 4}}, {1, {2, 3}}, {2, {0, 1}}},
       "soilohms made-up",
       "Second length (m)",
       {"Product, first 0.5 m, way screen | 2:1 3:1", "Other, first 0.5 m, way screen | 2:7 3:7",
        "Product, first 0.5 m, way dwight | 2:1 3:1", "Other, first 0.5 m, way dwight | 2:7 3:7",
        "Product, first 4 m, way screen | 2:8 3:12", "Other, first 4 m, way screen | 2:7 3:7",
        "Product, first 4 m, way dwight | 2:8 3:12", "Other, first 4 m, way dwight | 2:7 3:7"}},
      {"values in the title and labels are rounded to four figures",
       {{0, {1.6277270247086007}}, {1, {1, 2}}, {2, {1}}},
       "soilohms made-up: first 1.628 m, way dwight",
       "Second length (m)",
       {"Product | 1:1 2:3", "Other | 1:7 2:7"}},
      {"lengths typed in feet stay in feet",
       {{0, {30, 60}, kFeet}, {1, {2.5}, kFeet}},
       "soilohms made-up: second 2.5 ft, way screen",
       "First length (ft)",
       {"Product | 30:75 60:150", "Other | 30:7 60:7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Chart chart = ChartOf(Parsed(c.written));
    EXPECT_EQ(chart.title, c.title);
    EXPECT_EQ(chart.xLabel, c.xLabel);
    // One title fits every case, because the title for results in Ω depends on the unit alone, not
    // on which results are drawn or on the unit of the inputs.
    EXPECT_EQ(chart.yLabel, "Resistance to earth (Ω)");
    EXPECT_EQ(Series(chart), c.series);
  }
}

// x is the input of numbers with the most values, of those the fastest, unless --x names
// one; the others swept tell the lines apart, slowest first.
TEST(SweepChart, PutsTheInputWithTheMostValuesOrTheOneXNamesAlongX) {
  // With x on the slower input, a line's points come from rows apart from each other. In the first
  // case the rows run 1 and 10, 1 and 20, 2 and 10 and so on, so the line for second 10 m takes
  // the first, third and fifth rows.
  const struct {
    const char* what;
    std::vector<Option> written;
    const char* x;
    const char* xLabel;
    std::vector<std::string> series;
  } cases[] = {
      {"the slower input has more values",
       {{0, {1, 2, 3}}, {1, {10, 20}}},
       nullptr,
       "First length (m)",
       {"Product, second 10 m | 1:10 2:20 3:30", "Other, second 10 m | 1:7 2:7 3:7",
        "Product, second 20 m | 1:20 2:40 3:60", "Other, second 20 m | 1:7 2:7 3:7"}},
      {"as many values: the faster",
       {{0, {1, 2}}, {1, {10, 20}}},
       nullptr,
       "Second length (m)",
       {"Product, first 1 m | 10:10 20:20", "Other, first 1 m | 10:7 20:7",
        "Product, first 2 m | 10:20 20:40", "Other, first 2 m | 10:7 20:7"}},
      {"--x names the one with fewer",
       {{0, {1, 2, 3}}, {1, {10, 20}}},
       "second",
       "Second length (m)",
       {"Product, first 1 m | 10:10 20:20", "Other, first 1 m | 10:7 20:7",
        "Product, first 2 m | 10:20 20:40", "Other, first 2 m | 10:7 20:7",
        "Product, first 3 m | 10:30 20:60", "Other, first 3 m | 10:7 20:7"}},
      {"--x names the slower of as many",
       {{0, {1, 2}}, {1, {10, 20}}},
       "first",
       "First length (m)",
       {"Product, second 10 m | 1:10 2:20", "Other, second 10 m | 1:7 2:7",
        "Product, second 20 m | 1:20 2:40", "Other, second 20 m | 1:7 2:7"}},
      {"the slowest has the most: the others name the lines, slowest first",
       {{1, {10, 20, 30}}, {2, {0, 1}}, {0, {1, 2}}},
       nullptr,
       "Second length (m)",
       {"Product, way screen, first 1 m | 10:10 20:20 30:30",
        "Other, way screen, first 1 m | 10:7 20:7 30:7",
        "Product, way screen, first 2 m | 10:20 20:40 30:60",
        "Other, way screen, first 2 m | 10:7 20:7 30:7",
        "Product, way dwight, first 1 m | 10:10 20:20 30:30",
        "Other, way dwight, first 1 m | 10:7 20:7 30:7",
        "Product, way dwight, first 2 m | 10:20 20:40 30:60",
        "Other, way dwight, first 2 m | 10:7 20:7 30:7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ParsedCommandLine parsed = Parsed(c.written);
    // Null leaves the choice to WidestGroup; a name goes to NamedGroup instead, whatever the
    // number of values.
    parsed.x = c.x;
    const Chart chart = ChartOf(parsed);
    EXPECT_EQ(chart.xLabel, c.xLabel);
    EXPECT_EQ(Series(chart), c.series);
  }
}

TEST(SweepChart, DrawsALimitDashed) {
  const Chart chart = ChartOf(Parsed({{0, {1, 2}}}));
  // ASSERT ends the test on a wrong count, as the checks below index both series.
  ASSERT_EQ(chart.series.size(), 2u);
  EXPECT_FALSE(chart.series[0].dashed);
  EXPECT_TRUE(chart.series[1].dashed);
}

// other_ohm is the limit of product_ohm: dashed, and in its colour on each line, whichever
// --y names first; alone it has a colour of its own.
TEST(SweepChart, DrawsALimitInTheColourOfItsResultWhateverTheOrderOfY) {
  // The colours are listed by series. With two lines of two results, 0, 0, 1, 1 means that each
  // limit shares with the result on its own line, not with the one on the other. When --y puts
  // other_ohm first, the limit refers to a series that comes after it.
  const struct {
    const char* y;
    std::vector<Option> written;
    std::vector<std::string> labels;
    std::vector<std::size_t> colours;
  } cases[] = {
      {nullptr, {{0, {1, 2}}}, {"Product", "Other"}, {0, 0}},
      {"product_ohm,other_ohm", {{0, {1, 2}}}, {"Product", "Other"}, {0, 0}},
      {"other_ohm,product_ohm", {{0, {1, 2}}}, {"Other", "Product"}, {0, 0}},
      {"other_ohm", {{0, {1, 2}}}, {""}, {0}},
      {"other_ohm,product_ohm",
       {{1, {2, 3}}, {0, {1, 2}}},
       {"Other, second 2 m", "Product, second 2 m", "Other, second 3 m", "Product, second 3 m"},
       {0, 0, 1, 1}},
      {"product_ohm,other_ohm",
       {{1, {2, 3}}, {0, {1, 2}}},
       {"Product, second 2 m", "Other, second 2 m", "Product, second 3 m", "Other, second 3 m"},
       {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y != nullptr ? c.y : "no --y");
    const Chart chart = ChartOf(Parsed(c.written, c.y));
    std::vector<std::string> labels;
    for (const PlotSeries& series : chart.series) {
      labels.push_back(series.label);
      // The one case with a single label draws other_ohm alone. One result with no other swept
      // input gets an empty label, so the limit can't be told by its name there.
      EXPECT_EQ(series.dashed, series.label.starts_with("Other") || c.labels.size() == 1);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(SeriesColours(chart), c.colours);
  }
}

TEST(SweepChart, DrawsTheResultsTheYOptionNames) {
  const Chart third = ChartOf(Parsed({{0, {1, 2}}}, "third_ohm_m"));
  // A single result in Ω·m is titled by its own words; the general title "Soil resistivity" is for
  // two or more drawn together.
  EXPECT_EQ(third.yLabel, "Third (Ω·m)");
  EXPECT_EQ(Series(third), std::vector<std::string>{" | 1:9 2:9"});
  // The series follow the order of the names in --y, not that of the columns.
  const Chart both = ChartOf(Parsed({{0, {1, 2}}}, "other_ohm,product_ohm"));
  EXPECT_EQ(Series(both), (std::vector<std::string>{"Other | 1:7 2:7", "Product | 1:1 2:2"}));
}

TEST(SweepChart, AFaultBeforeTheFirstResultBreaksTheLine) {
  const Chart chart = ChartOf(Parsed({{0, {1, 2, 3, 4}}}, "product_ohm"),
                              [](const double* inputs) { return inputs[0] == 3; });
  // The faulted row keeps its place at x 3 with NaN for y. If the row were dropped instead,
  // nothing in the series would mark the gap between 2 and 4.
  EXPECT_EQ(Series(chart), std::vector<std::string>{" | 1:1 2:2 3:- 4:4"});
}

// A result that does not apply, shown as "-" (the resistance with one rod fewer than one),
// breaks its line as a fault does, and is never drawn as its cell's 0.
TEST(SweepChart, AResultThatDoesNotApplyBreaksTheLine) {
  // Only other_ohm is marked absent, so the product must keep all four points: absence counts cell
  // by cell, while a fault takes away every result of its row. Starting at 1 also covers a line
  // whose first point is missing.
  const Chart chart = ChartOf(Parsed({{0, {1, 2, 3, 4}}}), nullptr, [](const double* inputs) {
    return inputs[0] == 1 || inputs[0] == 3;
  });
  EXPECT_EQ(Series(chart),
            (std::vector<std::string>{"Product | 1:1 2:2 3:3 4:4", "Other | 1:- 2:7 3:- 4:7"}));
}

TEST(SweepChart, RefusesFromTheOptionsASweepItCannotPlot) {
  // The limit itself is allowed: 1000 by 100 is exactly 100000 and passes, 1000 by 101 is refused.
  // The repeated 1s do no harm, as only the number of values counts. A trailing comma in --y
  // leaves an empty last name, which is looked up like any other and matches no column. An input's
  // column, such as first_m, is not found because the search starts at the first result.
  const struct {
    std::vector<Option> written;
    const char* y;
    const char* problem;
  } cases[] = {
      {{}, nullptr, "--plot: a plot needs a sweep of at least two points"},
      {{{0, {5}}, {1, {6}}}, nullptr, "--plot: a plot needs a sweep of at least two points"},
      {{{2, {0, 1}}},
       nullptr,
       "--plot: a plot needs a sweep of at least two points of a number; --way only tells "
       "the lines apart"},
      {{{0, std::vector<double>(1000, 1)}, {1, std::vector<double>(101, 1)}},
       nullptr,
       "--plot: a plot takes at most 100000 points, and this sweep has 101000"},
      {{{0, std::vector<double>(1000, 1)}, {1, std::vector<double>(100, 1)}}, nullptr, ""},
      {{{0, {1, 2}}},
       "first_m",
       "--y 'first_m': not a result column of made-up; use product_ohm, other_ohm or "
       "third_ohm_m"},
      {{{0, {1, 2}}},
       "product_ohm,",
       "--y '': not a result column of made-up; use "
       "product_ohm, other_ohm or third_ohm_m"},
      {{{0, {1, 2}}}, "other_ohm,other_ohm", "--y 'other_ohm': named twice"},
      {{{0, {1, 2}}},
       "product_ohm,third_ohm_m",
       "--y 'third_ohm_m': its unit is not that of product_ohm: they cannot share an axis"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProblemOf(Parsed(c.written, c.y)), c.problem)
        << c.written.size() << " options, --y " << (c.y ? c.y : "none");
}

// --x names a swept input of numbers, by its option.
TEST(SweepChart, RefusesAnXThatIsNotASweptNumber) {
  // The name must equal an option's name in full, so neither the column name first_m nor the
  // shortened fir will do. The names offered are all the numeric inputs in the rows, which is why
  // second is suggested although it has one value in this sweep.
  const struct {
    const char* x;
    const char* problem;
  } cases[] = {
      {"first", ""},
      {"first_m", "--x 'first_m': not an input of made-up; use first or second"},
      {"fir", "--x 'fir': not an input of made-up; use first or second"},
      {"way", "--x 'way': its values are names, not numbers; use first or second"},
      {"second",
       "--x 'second': it has one value; give --second a list or a range, as in 10, 10m or 33ft"},
  };
  for (const auto& c : cases) {
    // One sweep serves every case: first is a swept number, way is swept but has names, and second
    // is left at its single value.
    ParsedCommandLine parsed = Parsed({{0, {1, 2}}, {2, {0, 1}}});
    parsed.x = c.x;
    EXPECT_EQ(ProblemOf(parsed), c.problem) << c.x;
  }
}

}  // namespace
