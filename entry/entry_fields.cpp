#include "entry/entry_fields.h"

#include "console/console.h"
#include "console/real_io.h"
#include "entry/parameter_store.h"
#include "presets/screen_presets.h"

namespace {

struct EntryField {
  const char* prompt;
  double ParameterRecord::*value;
  void (*openEchoRegion)();
  int column, row;
  const char* label;
  int width, decimals;
  const char* unit;
};

// Prompt, read, store, then echo label, value (yellow) and unit where the screen shows it.
void RunEntryField(const EntryField& field) {
  OpenPromptLine();
  WriteText(field.prompt);
  ParameterStore.*field.value = ReadReal();
  field.openEchoRegion();
  GotoXY(field.column, field.row);
  WriteText(field.label);
  SetHighlight();
  WriteReal(ParameterStore.*field.value, field.width, field.decimals);
  SetNormal();
  WriteText(field.unit);
}

}  // namespace

void EnterResistivity() {
  RunEntryField({" Enter resistivity of soil, ohm-metres ....    ", &ParameterRecord::Resistivity,
                 OpenDataArea, 4, 3, "R.  Resistivity of Soil = ", 2, 1, " ohm-metres        "});
}

void EnterPlateSide() {
  RunEntryField({" Enter length of side of square plate or mat, metres ....    ",
                 &ParameterRecord::PlateSide, OpenDataArea, 4, 5, "S.  Side of square = ", 2, 1,
                 " metres         "});
}

void EnterRadialLength() {
  RunEntryField({" Enter length of one radial wire, metres ....    ", &ParameterRecord::Length,
                 OpenDataArea, 4, 5, "L.  Length of one radial wire = ", 2, 1, " metres        "});
}

void EnterWireDiameter() {
  RunEntryField({" Enter diameter of radial wires, milli-metres ....    ",
                 &ParameterRecord::Diameter, OpenDataArea, 4, 7, "D.  Diameter of wire = ", 2, 1,
                 " milli-metres     "});
}

void EnterWireDepth() {
  RunEntryField({" Enter depth of radial wires, milli-metres ....    ", &ParameterRecord::WireDepth,
                 OpenDataArea, 4, 9, "U.  Depth of wire below soil surface = ", 3, 0,
                 " milli-metres     "});
}

void EnterRodLength() {
  RunEntryField({" Enter length of rod, metres ....    ", &ParameterRecord::Length, OpenDataArea, 4,
                 5, "L.  Length of rod = ", 3, 1, " metres     "});
}

void EnterRodDiameter() {
  RunEntryField({" Enter diameter of rod, milli-metres ....    ", &ParameterRecord::Diameter,
                 OpenDataArea, 4, 7, "D.  Diameter of rod = ", 3, 0, " milli-metres     "});
}

void EnterRodSpacing() {
  RunEntryField({" Enter spacing between rods, metres ....    ", &ParameterRecord::RodSpacing,
                 OpenDataArea, 4, 9, "S.  Spacing between rods = ", 3, 1, " metres     "});
}

void EnterLeadResistance() {
  RunEntryField({" Enter loop resistance of test leads, ohms ....    ",
                 &ParameterRecord::LeadResistance, OpenDataArea, 4, 9,
                 "T.  Test leads loop resistance = ", 2, 1, " ohms      "});
}

void EnterResistanceAB() {
  RunEntryField({" Enter Resistance between rods A and B, ohms ....    ",
                 &ParameterRecord::ResistanceAB, OpenDataArea, 4, 11,
                 "X.  Resistance measured between A and B = ", 2, 1, " ohms      "});
}

void EnterResistanceAC() {
  RunEntryField({" Enter Resistance between rods A and C, ohms ....    ",
                 &ParameterRecord::ResistanceAC, OpenDataArea, 4, 13,
                 "Y.  Resistance measured between A and C = ", 2, 1, " ohms      "});
}

void EnterResistanceBC() {
  RunEntryField({" Enter Resistance between rods B and C, ohms ....    ",
                 &ParameterRecord::ResistanceBC, OpenDataArea, 4, 15,
                 "Z.  Resistance measured between B and C = ", 2, 1, " ohms      "});
}

void EnterOneRodLength() {
  RunEntryField({" Enter length or depth of rod, metres ....    ", &ParameterRecord::Length,
                 OpenFullBody, 12, 17, "L.  Length or depth of rod = ", 2, 1, " metres     "});
}

void EnterOneRodDiameter() {
  RunEntryField({" Enter diameter of rod, milli-metres ....    ", &ParameterRecord::Diameter,
                 OpenFullBody, 12, 19, "D.  Diameter of rod = ", 2, 1, " milli-metres     "});
}

void EnterOneRodResistance() {
  RunEntryField({" Enter measured resistance of rod to earth, ohms ....    ",
                 &ParameterRecord::RodResistance, OpenFullBody, 12, 21,
                 "R.  Resistance of rod = ", 2, 1, " ohms     "});
}
