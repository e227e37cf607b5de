#include "presets/screen_presets.h"

#include "console/console.h"
#include "console/program_end.h"

char KeyChoice = ' ';

namespace {

void OpenRegion(int firstRow, int lastRow, int background, int text) {
  Window(1, firstRow, kScreenColumns, lastRow);
  TextBackground(background);
  TextColor(text);
}

}  // namespace

void OpenFullBody() {
  OpenRegion(1, 24, kBlue, kLightCyan);
}

void OpenPromptLine() {
  OpenRegion(25, 25, kRed, kLightGreen);
  ClrScr();
}

void OpenTitleBand() {
  OpenRegion(1, 3, kBlue, kYellow);
  ClrScr();
}

void OpenDataArea() {
  OpenRegion(4, 24, kBlue, kLightCyan);
}

void SetHighlight() {
  TextColor(kYellow);
}
void SetNormal() {
  TextColor(kLightCyan);
}

void SetMenuLetter() {
  TextColor(kBlack);
  TextBackground(kGreen);
}

void SetMenuText() {
  TextColor(kLightCyan);
  TextBackground(kBlue);
}

void ReadChoice(std::string_view allowed) {
  do {
    KeyChoice = UpCase(ReadKey());
  } while (KeyChoice == '\0' || allowed.find(KeyChoice) == std::string_view::npos);
}

void QuitProgram() {
  Window(1, 1, kScreenColumns, kScreenRows);
  TextBackground(kBlack);
  TextColor(kLightGrey);
  ClrScr();
  throw ProgramEnd{kStatusQuit};
}
