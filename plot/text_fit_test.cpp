#include "plot/text_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(TextWidth, CountsCharactersNotBytes) {
  EXPECT_EQ(TextWidth(""), 0);
  EXPECT_EQ(TextWidth("ohm"), 3);
  EXPECT_EQ(TextWidth("\xce\xa9 \xe2\xa3\xbf"), 3);  // "Ω ⣿"
}

TEST(FitText, CutsWithAnEllipsisToExactlyTheWidth) {
  EXPECT_EQ(FitText("length_m", 8), "length_m");
  EXPECT_EQ(FitText("length_m", 7), "leng...");
  EXPECT_EQ(FitText("\xce\xa9\xce\xa9\xce\xa9\xce\xa9\xce\xa9", 4), "\xce\xa9...");
  EXPECT_EQ(FitText("length", 2), "..");
}

TEST(WrapText, BreaksAtBlanksAndMarksWhatIsLeftOver) {
  const struct {
    const char* text;
    int width, maxLines;
    std::vector<std::string> lines;
  } cases[] = {
      {"radials: resistivity 100", 30, 2, {"radials: resistivity 100"}},
      {"radials: resistivity 100", 15, 2, {"radials:", "resistivity 100"}},
      {"radials: resistivity 100", 12, 3, {"radials:", "resistivity", "100"}},
      {"radials: resistivity 100 ohm_m", 12, 2, {"radials:", "resistivi..."}},
      {"abcdefghij", 4, 3, {"abcd", "efgh", "ij"}},  // a word longer than a line is cut
      {"  two  blanks  ", 6, 2, {"two", "blanks"}},
      {"", 10, 2, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapText(c.text, c.width, c.maxLines), c.lines) << c.text;
}

}  // namespace
