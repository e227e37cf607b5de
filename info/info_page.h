// One page of fixed lines on the full body, a key prompt under it, and the wait for
// one of that prompt's keys: the mechanism behind every information screen.
#pragma once

#include <span>
#include <string_view>

constexpr int kInfoLineWidth = 79;  // one column short of the screen, so no line wraps
constexpr int kInfoPageRows = 24;   // the rows of the full body

struct InfoLine {
  std::string_view LineText;  // written from column 1; empty for a blank row
  bool Highlighted = false;   // yellow instead of light cyan
};

struct InfoPage {
  std::span<const InfoLine> Lines;  // top to bottom from row 1
  bool FinalLineEnd = false;        // a line end follows the last line
};

struct InfoPrompt {
  std::string_view PromptText;
  std::string_view AllowedKeys;
};

inline constexpr InfoPrompt ContinuePrompt{" C(ontinue) or Q(uit program) ....   ", "CQ"};
inline constexpr InfoPrompt MenuPrompt{" M(enu) or Q(uit program) ....   ", "MQ"};

// Building blocks for the page tables.
inline constexpr InfoLine kBlankLine{};
constexpr InfoLine HighlightedLine(std::string_view text) {
  return InfoLine{text, true};
}
constexpr InfoLine NormalLine(std::string_view text) {
  return InfoLine{text, false};
}

// True when the page fits the full body without wrapping or scrolling.
constexpr bool FitsFullBody(std::span<const InfoLine> lines) {
  if (lines.empty() || lines.size() > kInfoPageRows) return false;
  for (const InfoLine& line : lines)
    if (line.LineText.size() > kInfoLineWidth) return false;
  return true;
}

// Clears the full body to blue and writes the page's lines with their line ends.
void DrawInfoLines(const InfoPage& page);

// Draws the page and the prompt, then waits for one of the prompt's keys. Returns with
// KeyChoice holding C or M; Q ends the program.
void ShowInfoPage(const InfoPage& page, const InfoPrompt& prompt);
