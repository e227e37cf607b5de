/*
 * Draws the banner and the main menu and turns a key into the screen it opens. The items come from
 * the program records, gathered on first use into one static table that both the drawing and the
 * choice loop read, so the labels shown and the keys accepted agree. The loop draws everything
 * afresh on each round, because the screen just left has drawn over the menu.
 */
#include "shell/main_menu.h"

#include <cstddef>

#include "commands/program_records.h"
#include "console/console.h"
#include "presets/screen_presets.h"

namespace {

constexpr char kQuitKey = 'Q';

// The records on the menu in the order of their letters, and the keys that choose them;
// gathered once, so that drawing the menu allocates nothing.
struct Menu {
  const ProgramRecord* items[26] = {};
  std::size_t count = 0;
  // Zero-filled, so the keys also end as a C string: at most 25 letters, Q and the closing zero
  // fit in 28.
  char keys[28] = {};  // the letters, then Q
};

const Menu& TheMenu() {
  static const Menu menu = [] {
    Menu gathered;
    // Going through the letters outside and the records inside sorts the items whatever the
    // records' order; Q is passed over because it quits.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      for (const ProgramRecord& record : ProgramRecords())
        if (record.menuLetter == letter && letter != kQuitKey) {
          // Keeps a pointer, so the records must live as long as this static table.
          gathered.items[gathered.count] = &record;
          gathered.keys[gathered.count++] = letter;
        }
    gathered.keys[gathered.count] = kQuitKey;
    return gathered;
  }();
  return menu;
}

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
  for (std::size_t i = 0; i < TheMenu().count; ++i) {
    const char label[] = {' ', TheMenu().keys[i], '.', '\0'};
    SetMenuLetter();
    WriteText(label);
    SetMenuText();
    WriteText("  ");
    WriteText(TheMenu().items[i]->menuText);
    WriteLine();
  }
}

void MainMenuLoop() {
  for (;;) {
    DrawMainMenu();
    OpenPromptLine();
    WriteText(" Select from above menu ");
    SetMenuLetter();
    const Menu& menu = TheMenu();
    // From the first letter to the last, such as " A to J " for ten items; it needs at least one
    // item, as count - 1 is an index.
    const char range[] = {' ', menu.keys[0], ' ', 't', 'o', ' ', menu.keys[menu.count - 1],
                          ' ', '\0'};
    WriteText(range);
    TextColor(kLightGreen);
    TextBackground(kRed);
    WriteText("        or Q(uit program) ....   ");
    ReadChoice(menu.keys);
    if (KeyChoice == kQuitKey) QuitProgram();
    for (std::size_t i = 0; i < menu.count; ++i)
      if (menu.keys[i] == KeyChoice) menu.items[i]->screen();
  }
}
