/*
 * Feeds option texts to ReadValues and checks the values, the problem or the unit that comes back.
 * One table holds texts that must be read, another wire gauges with their diameters, and a third
 * texts that must be refused. ValuesOf reads a set out through At, so the unit conversion is
 * tested together with the parsing.
 */
#include "commands/engine/value_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<double> ValuesOf(const ValueSet& values) {
  std::vector<double> all;
  for (std::uint64_t i = 0; i < values.Size(); ++i) all.push_back(values.At(i));
  return all;
}

struct GoodCase {
  const char* text;
  Quantity quantity;
  std::vector<double> values;  // in the quantity's own unit, as exact as a literal gives them
};

TEST(ValueReader, ReadsNumbersUnitsListsAndRanges) {
  const Quantity m = Quantity::kMetres, mm = Quantity::kMillimetres;
  const Quantity wire = Quantity::kWireMillimetres, rho = Quantity::kOhmMetres;
  const Quantity ohms = Quantity::kOhms, count = Quantity::kCount;
  // A range steps through the written numbers and converts each one afterwards. 10:30:10mS/m
  // therefore steps through 10, 20 and 30 and reads as 1000 / 10, 1000 / 20 and 1000 / 30, which
  // are not evenly spaced.
  const GoodCase cases[] = {
      // The screens' number grammar.
      {"10", m, {10}},
      {"+2.5", m, {2.5}},
      {"-100", mm, {-100}},
      {"1.5e3", m, {1500}},
      {"2E-3", m, {0.002}},
      {".5", m, {0.5}},
      {"7.", m, {7}},
      {".", m, {0}},
      {"1e-400", m, {0}},  // below the smallest double: zero, as on the screens
      // Units for each kind of option; none means the quantity's own.
      {"250mm", m, {0.25}},
      {"25cm", m, {0.25}},
      {"3m", m, {3}},
      {"1in", m, {0.0254}},
      {"1ft", m, {0.3048}},
      {"33ft", m, {10.0584}},
      {"1e3mm", m, {1}},
      {"2mm", mm, {2}},
      {"0.5cm", mm, {5}},
      {"0.002m", mm, {2}},
      {"1in", mm, {25.4}},
      {"1ft", mm, {304.8}},
      {"4in", wire, {101.6}},
      {"100", rho, {100}},
      {"100ohm-m", rho, {100}},
      {"10000ohm-cm", rho, {100}},
      // A conductivity is the resistivity's reciprocal: 1000 / 5 mS/m = 200 ohm-m.
      {"5mS/m", rho, {200}},
      {"0.01S/m", rho, {100}},
      {"1,4,10mS/m", rho, {1000, 250, 100}},
      {"10:30:10mS/m", rho, {100, 50, 1000.0 / 30}},
      {"50", ohms, {50}},
      {"50ohm", ohms, {50}},
      {"1e308ft", m, {3.048e307}},  // the product would overflow; the quotient first does not
      // Lists, with one unit for all.
      {"5,10,20", m, {5, 10, 20}},
      {"5,10,20ft", m, {1.524, 3.048, 6.096}},
      {"1,2,4,8", count, {1, 2, 4, 8}},
      // Ranges: LAST included when a whole number of steps reaches it.
      {"0:1:0.1",
       m,
       {0, 0.1, 0.2, 0.30000000000000004, 0.4, 0.5, 0.6000000000000001, 0.7000000000000001, 0.8,
        0.9, 1}},
      {"0:0.3:0.1", m, {0, 0.1, 0.2, 0.3}},  // 0.3 / 0.1 is 2.9999999999999996 steps
      {"1:2:0.3", m, {1, 1.3, 1.6, 1.9}},    // 2 is not reached
      {"5:30:5ft", m, {1.524, 3.048, 4.572, 6.096, 7.62, 9.144}},
      {"1:4", m, {1, 2, 3, 4}},
      {"2:2", m, {2}},
      {"30:5:-5", m, {30, 25, 20, 15, 10, 5}},
      {"1e-3:3e-3:1e-3", m, {0.001, 0.002, 0.003}},
      {"10:80:10", count, {10, 20, 30, 40, 50, 60, 70, 80}},
      {"998:1000", count, {998, 999, 1000}},
  };
  for (const GoodCase& c : cases) {
    ValueSet values;
    const ReadOutcome outcome = ReadValues(c.text, c.quantity, &values);
    // Stops at the first text that is not read, as its set would still be empty and the comparison
    // below would say nothing more.
    ASSERT_EQ(outcome.problem, ReadProblem::kNone) << c.text;
    // The doubles are compared exactly. That is why 0:1:0.1 expects 0.30000000000000004, which is
    // 0 + 3 * 0.1 as computed, while its final 1 is LAST itself and not a computed sum.
    EXPECT_EQ(ValuesOf(values), c.values) << c.text;
  }
}

// Diameters from a published AWG table (to the thousandth of a millimetre it gives) and
// 14awg worked by hand: 0.127 * 92^(22/39) = 0.127 * e^(4.5217886 * 0.5641026) = 1.627727.
TEST(ValueReader, ReadsWireGauges) {
  // Each tolerance is half a unit in the last decimal of the expected figure: 5e-4 for three
  // decimals, 5e-5 for four. The diameter worked by hand gets 1e-6. 36awg must match exactly,
  // because its exponent is zero and 0.127 * 92^0 is 0.127.
  const struct {
    const char* text;
    double millimetres, tolerance;
  } cases[] = {
      {"0000awg", 11.684, 5e-4}, {"000awg", 10.405, 5e-4}, {"00awg", 9.266, 5e-4},
      {"0awg", 8.251, 5e-4},     {"10awg", 2.588, 5e-4},   {"12awg", 2.053, 5e-4},
      {"14awg", 1.627727, 1e-6}, {"36awg", 0.127, 0},      {"40awg", 0.0799, 5e-5},
  };
  for (const auto& c : cases) {
    ValueSet values;
    ASSERT_EQ(ReadValues(c.text, Quantity::kWireMillimetres, &values).problem, ReadProblem::kNone)
        << c.text;
    // Checked before At(0), which indexes the list without a bounds check.
    ASSERT_EQ(values.Size(), 1u);
    EXPECT_NEAR(values.At(0), c.millimetres, c.tolerance) << c.text;
  }
  ValueSet values;
  // Three values are expected because 00 lies one below 0 on the scale, at -1. The default step of
  // 1 then runs through -1, 0 and 1.
  ASSERT_EQ(ReadValues("00:1awg", Quantity::kWireMillimetres, &values).problem, ReadProblem::kNone);
  ASSERT_EQ(values.Size(), 3u);  // 00, 0 and 1
  EXPECT_NEAR(values.At(0), 9.266, 5e-4);
  EXPECT_NEAR(values.At(2), 7.348, 5e-4);
  ASSERT_EQ(ReadValues("10,14awg", Quantity::kWireMillimetres, &values).problem,
            ReadProblem::kNone);
  // The suffix stands only after 14 but covers the whole list, so both items are read as gauges.
  EXPECT_NEAR(values.At(1), 1.627727, 1e-6);
}

TEST(ValueReader, RefusesWhatIsNotAValueOfTheOption) {
  const Quantity m = Quantity::kMetres, mm = Quantity::kMillimetres;
  const Quantity wire = Quantity::kWireMillimetres, rho = Quantity::kOhmMetres;
  const Quantity count = Quantity::kCount;
  // Some rows depend on how the text is divided. In "5ft,10ft" only the last ft is taken off,
  // which leaves "5ft" as an item that is no number. In "1:5,6" the colon makes it a range, whose
  // LAST would be "5,6". "10M" fails because suffixes are matched by case. Others depend on the
  // limits: 0:1e12 would have 1e12 + 1 values, above kMostValues.
  const struct {
    const char* text;
    Quantity quantity;
    ReadProblem problem;
  } cases[] = {
      {"", m, ReadProblem::kNotAValue},
      {"10x", m, ReadProblem::kNotAValue},
      {"x", m, ReadProblem::kNotAValue},
      {"inf", m, ReadProblem::kNotAValue},
      {"nan", m, ReadProblem::kNotAValue},
      {"0x10", m, ReadProblem::kNotAValue},
      {"1e400", m, ReadProblem::kNotAValue},
      {"1.2.3", m, ReadProblem::kNotAValue},
      {"1e", m, ReadProblem::kNotAValue},
      {" 10", m, ReadProblem::kNotAValue},
      {"10 m", m, ReadProblem::kNotAValue},
      {"10M", m, ReadProblem::kNotAValue},
      {"5,,10", m, ReadProblem::kNotAValue},
      {"5,", m, ReadProblem::kNotAValue},
      {"5ft,10ft", m, ReadProblem::kNotAValue},  // one unit, at the end
      {"1:", m, ReadProblem::kNotAValue},
      {":5", m, ReadProblem::kNotAValue},
      {"1:2:3:4", m, ReadProblem::kNotAValue},
      {"1:5,6", m, ReadProblem::kNotAValue},
      {"10ohm", m, ReadProblem::kWrongUnit},
      {"10awg", m, ReadProblem::kWrongUnit},
      {"14awg", mm, ReadProblem::kWrongUnit},  // a rod is no wire
      {"100mm", rho, ReadProblem::kWrongUnit},
      {"100ohm", rho, ReadProblem::kWrongUnit},
      {"5mS/m", m, ReadProblem::kWrongUnit},
      {"5ms/m", rho, ReadProblem::kNotAValue},    // milliseconds per metre are no unit
      {"0mS/m", rho, ReadProblem::kBeyondRange},  // no conductivity: no finite resistivity
      {"1,0S/m", rho, ReadProblem::kBeyondRange},
      {"50ohm-m", Quantity::kOhms, ReadProblem::kWrongUnit},
      {"16m", count, ReadProblem::kWrongUnit},
      {"1:10:0", m, ReadProblem::kZeroStep},
      {"1:1:0", m, ReadProblem::kZeroStep},
      {"30:5", m, ReadProblem::kEmptyRange},
      {"5:30:-5", m, ReadProblem::kEmptyRange},
      {"0:1e12", m, ReadProblem::kTooManyValues},
      {"-1e308:1e308:1e-300", m, ReadProblem::kTooManyValues},
      {"1e308in", mm, ReadProblem::kBeyondRange},
      {"1,1e308in", mm, ReadProblem::kBeyondRange},
      {"0", count, ReadProblem::kNotACount},
      {"1001", count, ReadProblem::kNotACount},
      {"2.5", count, ReadProblem::kNotACount},
      {"-4", count, ReadProblem::kNotACount},
      {"4,0", count, ReadProblem::kNotACount},
      {"0:10", count, ReadProblem::kNotACount},
      {"1:1001", count, ReadProblem::kNotACount},
      {"1:10:0.5", count, ReadProblem::kNotACount},
      {"x", count, ReadProblem::kNotAValue},
      {"41awg", wire, ReadProblem::kNotAGauge},
      {"00000awg", wire, ReadProblem::kNotAGauge},
      {"01awg", wire, ReadProblem::kNotAGauge},
      {"-1awg", wire, ReadProblem::kNotAGauge},
      {"1.5awg", wire, ReadProblem::kNotAGauge},
      {"awg", wire, ReadProblem::kNotAGauge},
      {"10:20:0.5awg", wire, ReadProblem::kNotAGauge},
  };
  for (const auto& c : cases) {
    // Starts from a known value, so that a reader that assigned its set before finding the problem
    // would show. A default Unit reads 42 back as 42.
    ValueSet values = ValueSet::List({42}, Unit{});
    EXPECT_EQ(ReadValues(c.text, c.quantity, &values).problem, c.problem) << c.text;
    EXPECT_EQ(ValuesOf(values), std::vector<double>{42}) << c.text << " changed the values";
  }
}

// The unit comes back whether or not the text is accepted: "10ohm" is refused for metres, yet its
// suffix is still returned for a message to name. It is a view into the text passed in, here a
// literal that outlives it.
TEST(ValueReader, NamesTheUnitItRead) {
  ValueSet values;
  EXPECT_EQ(ReadValues("10ohm", Quantity::kMetres, &values).unit, "ohm");
  EXPECT_EQ(ReadValues("1:5:2ft", Quantity::kMetres, &values).unit, "ft");
}

}  // namespace
