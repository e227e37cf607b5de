#include "info/info_page.h"

#include "console/console.h"
#include "presets/screen_presets.h"

void DrawInfoLines(const InfoPage& page) {
  OpenFullBody();
  ClrScr();
  for (std::size_t index = 0; index < page.Lines.size(); ++index) {
    const InfoLine& line = page.Lines[index];
    if (!line.LineText.empty()) {
      if (line.Highlighted) {
        SetHighlight();
      } else {
        SetNormal();
      }
      WriteText(line.LineText);
    }
    const bool lastLine = index + 1 == page.Lines.size();
    // A line end after row 24 would scroll the body, so the last line gets one only on request.
    if (!lastLine || page.FinalLineEnd) WriteLine();
  }
}

void ShowInfoPage(const InfoPage& page, const InfoPrompt& prompt) {
  DrawInfoLines(page);
  OpenPromptLine();
  WriteText(prompt.PromptText);
  ReadChoice(prompt.AllowedKeys);
  if (KeyChoice == 'Q') QuitProgram();
}
