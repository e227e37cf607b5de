#include "shell/main_menu.h"

#include "calculators/calculator_screens.h"
#include "console/console.h"
#include "info/info_screens.h"
#include "presets/screen_presets.h"

namespace {

struct MenuItem {
  const char* label;
  const char* text;
  void (*screen)();
};

constexpr MenuItem kMenuItems[] = {
    {" A.", "  Simple methods of measuring resistance between electrodes.", MeasuringNotesScreen},
    {" B.", "  Typical soil characteristics of various terrains.", TerrainTableScreen},
    {" C.", "  Resistivities of various materials.", MaterialTableScreen},
    {" D.", "  Calculate soil resistivity when resistance of one rod is known.",
     OneRodResistivityScreen},
    {" E.", "  The 4-rod (Wenner) method of measuring soil resistivity.", WennerNoteScreen},
    {" F.", "  The 3-rod method of measuring soil resistivity.", ThreeRodScreen},
    {" G.", "  Resistance of buried plates and surface mats.", PlateScreen},
    {" H.", "  Resistance of 1 rod, and arrays of 2, 3, 4 rods in parallel.", ParallelRodsScreen},
    {" I.", "  Resistance of a system of shallow-buried radial wires.", RadialSystemScreen},
    {" J.", "  Note on behaviour of earth electrodes at radio frequencies.",
     RadioFrequencyNotesScreen},
};

// 79 characters: the identification and what the program is for.
constexpr const char* kBanner =
    " Program Name: SOILOHMS.exe    Soil resistivity and earth electrode resistance ";

}  // namespace

void ShowBanner() {
  Window(1, 1, kScreenColumns, 3);
  TextBackground(kBlue);
  TextColor(kLightGreen);
  ClrScr();
  WriteLine();
  WriteText(kBanner);
}

void DrawMainMenu() {
  ShowBanner();
  OpenDataArea();
  ClrScr();
  WriteLine();
  TextColor(kYellow);
  WriteText("  MEASUREMENT OF SOIL RESISTIVITY & CALCULATION OF EARTH ELECTRODE RESISTANCE");
  WriteLine();
  WriteLine();
  TextColor(kLightCyan);
  WriteText("     MENU");
  WriteLine();
  WriteLine();
  for (const MenuItem& item : kMenuItems) {
    SetMenuLetter();
    WriteText(item.label);
    SetMenuText();
    WriteText(item.text);
    WriteLine();
  }
}

void MainMenuLoop() {
  for (;;) {
    DrawMainMenu();
    OpenPromptLine();
    WriteText(" Select from above menu ");
    SetMenuLetter();
    WriteText(" A to J ");
    TextColor(kLightGreen);
    TextBackground(kRed);
    WriteText("        or Q(uit program) ....   ");
    ReadChoice("ABCDEFGHIJQ");
    if (KeyChoice == 'Q') QuitProgram();
    kMenuItems[KeyChoice - 'A'].screen();
  }
}
