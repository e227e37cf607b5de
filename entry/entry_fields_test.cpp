#include "entry/entry_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "entry/parameter_store.h"

namespace {

struct FieldCase {
  void (*field)();
  const char* prompt;
  double ParameterRecord::*stored;
  int screenColumn, screenRow;  // where the label starts
  const char* label;
  const char* shown26;  // how 2.6 is echoed
  const char* unit;     // the unit's text, which blanks pad to its width
  int unitWidth;
  int regionFirstRow;
};

// Prompts, labels and units as the screens show them; 2.6 echoed at each field's width.
const FieldCase kFields[] = {
    {EnterResistivity, " Enter resistivity of soil, ohm-metres ....    ",
     &ParameterRecord::Resistivity, 4, 6, "R.  Resistivity of Soil = ", "2.6", " ohm-metres", 19,
     4},
    {EnterPlateSide, " Enter length of side of square plate or mat, metres ....    ",
     &ParameterRecord::PlateSide, 4, 8, "S.  Side of square = ", "2.6", " metres", 16, 4},
    {EnterRadialLength, " Enter length of one radial wire, metres ....    ",
     &ParameterRecord::Length, 4, 8, "L.  Length of one radial wire = ", "2.6", " metres", 15, 4},
    {EnterWireDiameter, " Enter diameter of radial wires, milli-metres ....    ",
     &ParameterRecord::Diameter, 4, 10, "D.  Diameter of wire = ", "2.6", " milli-metres", 18, 4},
    {EnterWireDepth, " Enter depth of radial wires, milli-metres ....    ",
     &ParameterRecord::WireDepth, 4, 12, "U.  Depth of wire below soil surface = ", "  3",
     " milli-metres", 18, 4},
    {EnterRodLength, " Enter length of rod, metres ....    ", &ParameterRecord::Length, 4, 8,
     "L.  Length of rod = ", "2.6", " metres", 12, 4},
    {EnterRodDiameter, " Enter diameter of rod, milli-metres ....    ", &ParameterRecord::Diameter,
     4, 10, "D.  Diameter of rod = ", "  3", " milli-metres", 18, 4},
    {EnterRodSpacing, " Enter spacing between rods, metres ....    ", &ParameterRecord::RodSpacing,
     4, 12, "S.  Spacing between rods = ", "2.6", " metres", 12, 4},
    {EnterLeadResistance, " Enter loop resistance of test leads, ohms ....    ",
     &ParameterRecord::LeadResistance, 4, 12, "T.  Test leads loop resistance = ", "2.6", " ohms",
     11, 4},
    {EnterResistanceAB, " Enter Resistance between rods A and B, ohms ....    ",
     &ParameterRecord::ResistanceAB, 4, 14, "X.  Resistance measured between A and B = ", "2.6",
     " ohms", 11, 4},
    {EnterResistanceAC, " Enter Resistance between rods A and C, ohms ....    ",
     &ParameterRecord::ResistanceAC, 4, 16, "Y.  Resistance measured between A and C = ", "2.6",
     " ohms", 11, 4},
    {EnterResistanceBC, " Enter Resistance between rods B and C, ohms ....    ",
     &ParameterRecord::ResistanceBC, 4, 18, "Z.  Resistance measured between B and C = ", "2.6",
     " ohms", 11, 4},
    {EnterOneRodLength, " Enter length or depth of rod, metres ....    ", &ParameterRecord::Length,
     12, 17, "L.  Length or depth of rod = ", "2.6", " metres", 12, 1},
    {EnterOneRodDiameter, " Enter diameter of rod, milli-metres ....    ",
     &ParameterRecord::Diameter, 12, 19, "D.  Diameter of rod = ", "2.6", " milli-metres", 18, 1},
    {EnterOneRodResistance, " Enter measured resistance of rod to earth, ohms ....    ",
     &ParameterRecord::RodResistance, 12, 21, "R.  Resistance of rod = ", "2.6", " ohms", 10, 1},
};

void (*currentField)() = nullptr;

TEST(EntryFields, PromptStoreAndEchoLabelValueAndUnit) {
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(c.label);
    currentField = c.field;
    ParameterStore.*c.stored = 0;
    ASSERT_EQ(RunScripted("2.6\r", [] { currentField(); }).status, -1);
    EXPECT_EQ(ParameterStore.*c.stored, 2.6);

    const std::string label = c.label, value = c.shown26, unit = c.unit;
    const int valueColumn = c.screenColumn + static_cast<int>(label.size());
    const int unitColumn = valueColumn + static_cast<int>(value.size());
    EXPECT_EQ(TextAt(c.screenColumn, c.screenRow, static_cast<int>(label.size())), label);
    EXPECT_EQ(TextAt(valueColumn, c.screenRow, static_cast<int>(value.size())), value);
    EXPECT_EQ(TextAt(unitColumn, c.screenRow, c.unitWidth),
              unit + std::string(static_cast<std::size_t>(c.unitWidth) - unit.size(), ' '));
    EXPECT_EQ(CellAt(c.screenColumn, c.screenRow), (Cell{label[0], kLightCyan, kBlue}));
    EXPECT_EQ(CellAt(valueColumn + static_cast<int>(value.size()) - 1, c.screenRow).colour,
              kYellow);
    EXPECT_EQ(CellAt(unitColumn + 1, c.screenRow).colour, kLightCyan);

    // The echo region stays active in light cyan, the cursor just after the unit text.
    EXPECT_EQ(CurrentTextColour(), kLightCyan);
    EXPECT_EQ(CurrentBackground(), kBlue);
    EXPECT_EQ(CursorScreenRow(), c.screenRow);
    EXPECT_EQ(CursorScreenColumn(), unitColumn + c.unitWidth);
    EXPECT_EQ(CursorScreenRow() - WhereY() + 1, c.regionFirstRow);
  }
}

TEST(EntryFields, PromptStandsOnRedRowWithTypedNumberFourColumnsAfterTheDots) {
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(c.prompt);
    currentField = c.field;
    RunScripted("7", [] { currentField(); });  // no Enter: still typing
    const std::string prompt = c.prompt;
    EXPECT_EQ(RowText(25), prompt + "7" + std::string(80 - prompt.size() - 1, ' '));
    EXPECT_EQ(CellAt(1, 25).colour, kLightGreen);
    EXPECT_EQ(CellAt(80, 25).background, kRed);
  }
}

TEST(EntryFields, ValuesAreRoundedAtTheirFieldWidth) {
  const struct {
    void (*field)();
    const char* keys;
    int column, row;
    const char* shown;
  } cases[] = {
      {EnterResistivity, "100\r", 30, 6, "100.0"}, {EnterRodLength, "1.5\r", 24, 8, "1.5"},
      {EnterRodLength, "0.74\r", 24, 8, "0.7"},    {EnterRodDiameter, "2.6\r", 26, 10, "  3"},
      {EnterWireDepth, "2.6\r", 43, 12, "  3"},
  };
  for (const auto& c : cases) {
    currentField = c.field;
    RunScripted(c.keys, [] { currentField(); });
    EXPECT_EQ(TextAt(c.column, c.row, static_cast<int>(std::string(c.shown).size())), c.shown)
        << c.keys;
  }
}

TEST(EntryFields, ShorterValueOverwritesTheLongerEchoWithoutTrace) {
  RunScripted("250\r5\r", [] {
    EnterResistivity();
    EnterResistivity();
  });
  EXPECT_EQ(RowText(6).substr(3, 48), "R.  Resistivity of Soil = 5.0 ohm-metres        ");
  EXPECT_EQ(RowText(6).substr(51), std::string(29, ' '));
}

TEST(EntryFields, TwoNumbersOnOneLineAnswerTwoPrompts) {
  const ProgramEnd end = RunScripted("100 2\r", [] {
    EnterResistivity();
    EnterRodLength();
  });
  EXPECT_EQ(end.status, -1);
  EXPECT_EQ(ParameterStore.Resistivity, 100);
  EXPECT_EQ(ParameterStore.Length, 2);
  EXPECT_EQ(TextAt(24, 8, 3), "2.0");
}

TEST(EntryFields, TextThatIsNotANumberStopsWithFault106) {
  const ProgramEnd end = RunScripted("1,5\r", [] { EnterResistivity(); });
  EXPECT_EQ(end.status, 106);
  EXPECT_EQ(TextAt(1, 25, 21), "Runtime error 106 at ");
  EXPECT_EQ(RowText(6), std::string(80, ' '));  // nothing echoed
}

}  // namespace
