// Fitting labels into a width counted in characters (UTF-8 code points, each taken as
// one column wide).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The number of code points in UTF-8 text.
int TextWidth(std::string_view text);

// The text itself when it fits `width`, else its start and "..." in exactly `width`.
std::string FitText(std::string_view text, int width);

// The text broken at blanks into at most maxLines lines of at most `width` each; a word
// longer than a line is cut, and text left over shortens the last line with "...".
std::vector<std::string> WrapText(std::string_view text, int width, int maxLines);
