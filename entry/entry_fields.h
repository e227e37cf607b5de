// The fifteen entry fields: each prompts on row 25, reads one number into the
// ParameterStore and echoes label, value and unit on the calculator screen.
#pragma once

// Echo in the data area, which they leave active in light cyan.
void EnterResistivity();
void EnterPlateSide();
void EnterRadialLength();
void EnterWireDiameter();
void EnterWireDepth();
void EnterRodLength();
void EnterRodDiameter();
void EnterRodSpacing();
void EnterLeadResistance();
void EnterResistanceAB();
void EnterResistanceAC();
void EnterResistanceBC();

// Echo in the full body, which they leave active in light cyan.
void EnterOneRodLength();
void EnterOneRodDiameter();
void EnterOneRodResistance();
