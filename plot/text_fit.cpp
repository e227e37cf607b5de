#include "plot/text_fit.h"

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `count` code points of the text.
std::string_view Prefix(std::string_view text, int count) {
  std::size_t end = 0;
  for (int seen = 0; end < text.size(); ++end) {
    if (IsContinuationByte(text[end])) continue;
    if (seen == count) break;
    ++seen;
  }
  return text.substr(0, end);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// How much of the text starts one line of `width`: up to the last blank that lets it
// fit, or a cut at the width when no blank does.
std::size_t LineLength(std::string_view text, int width) {
  if (TextWidth(text) <= width) return text.size();
  const std::size_t cut = Prefix(text, width).size();
  const std::size_t blank = text.substr(0, cut + 1).rfind(' ');
  return blank == std::string_view::npos || blank == 0 ? cut : blank;
}

}  // namespace

int TextWidth(std::string_view text) {
  int width = 0;
  for (char c : text)
    if (!IsContinuationByte(c)) ++width;
  return width;
}

std::string FitText(std::string_view text, int width) {
  if (TextWidth(text) <= width) return std::string(text);
  if (width <= 3) return std::string(Prefix("...", width));
  return std::string(Prefix(text, width - 3)) + "...";
}

std::vector<std::string> WrapText(std::string_view text, int width, int maxLines) {
  std::vector<std::string> lines;
  text = TrimBlanks(text);
  while (!text.empty() && static_cast<int>(lines.size()) < maxLines) {
    if (static_cast<int>(lines.size()) == maxLines - 1) {
      lines.push_back(FitText(text, width));
      break;
    }
    const std::size_t length = LineLength(text, width);
    lines.push_back(std::string(TrimBlanks(text.substr(0, length))));
    text = TrimBlanks(text.substr(length));
  }
  return lines;
}
