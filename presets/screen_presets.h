// The four screen regions, the colour presets, the key choice and the way out.
#pragma once

#include <string_view>

void OpenFullBody();    // rows 1-24, light cyan on blue
void OpenPromptLine();  // row 25, light green on red, cleared
void OpenTitleBand();   // rows 1-3, yellow on blue, cleared
void OpenDataArea();    // rows 4-24, light cyan on blue

void SetHighlight();   // yellow text
void SetNormal();      // light cyan text
void SetMenuLetter();  // black on green
void SetMenuText();    // light cyan on blue

// The last key accepted by ReadChoice, always an upper-case letter once set.
extern char KeyChoice;

// Waits for a key whose upper case is in `allowed` and stores it in KeyChoice.
void ReadChoice(std::string_view allowed);

// Clears the whole screen to light grey on black and ends the program with status 0.
[[noreturn]] void QuitProgram();
