// The commands' terrain and material figures are those the pages of tables B and C show:
// each page line is read back and compared with its row, text and number.
#include "commands/reference_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "info/info_pages.h"

namespace {

std::string Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

// A page line: after the leading blanks, the name up to the next run of two blanks, then
// the figures.
struct PageLine {
  std::string name, figures;
};

PageLine Split(std::string_view line) {
  const std::size_t gap = line.find("  ", line.find_first_not_of(' '));
  return {Trimmed(line.substr(0, gap)), Trimmed(line.substr(gap))};
}

// The number a page writes as "1,000", "> 20,000" or "1.63 x 10^-8".
double PageNumber(std::string text) {
  if (text.rfind("> ", 0) == 0) text.erase(0, 2);
  std::erase(text, ',');
  const std::size_t power = text.find(" x 10^");
  if (power != std::string::npos) text.erase(power + 1, 5)[power] = 'e';
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

constexpr std::size_t kFirstFigureLine = 3;  // after a blank, the heading and a blank

TEST(ReferenceTables, TerrainRowsAreThePageLines) {
  const auto rows = TerrainRows();
  ASSERT_EQ(rows.size(), 12u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TerrainRow& row = rows[i];
    const PageLine line = Split(kTerrainTablePage.Lines[kFirstFigureLine + i].LineText);
    const std::size_t last = line.figures.rfind(' ');
    const std::string resistivity = Trimmed(line.figures.substr(0, last));
    std::string terrain(row.terrain);
    if (row.lowerBound) {
      ASSERT_TRUE(terrain.ends_with(kLowerBoundRemark)) << terrain;
      terrain.resize(terrain.size() - kLowerBoundRemark.size());
      EXPECT_EQ(resistivity.rfind("> ", 0), 0u) << resistivity;
    }
    EXPECT_EQ(terrain, line.name);
    EXPECT_EQ(row.resistivityShown, resistivity) << line.name;
    EXPECT_EQ(row.resistivity, PageNumber(resistivity)) << line.name;
    EXPECT_EQ(row.permittivity, PageNumber(line.figures.substr(last + 1))) << line.name;
  }
  EXPECT_TRUE(kTerrainTablePage.Lines[kFirstFigureLine + rows.size()].LineText.empty());
}

TEST(ReferenceTables, MaterialRowsAreThePageLines) {
  const auto rows = MaterialRows();
  ASSERT_EQ(rows.size(), 15u);
  ASSERT_EQ(kMaterialTablePage.Lines.size(), kFirstFigureLine + rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MaterialRow& row = rows[i];
    const PageLine line = Split(kMaterialTablePage.Lines[kFirstFigureLine + i].LineText);
    EXPECT_EQ(row.material, line.name);
    EXPECT_EQ(row.resistivityShown, line.figures) << line.name;
    EXPECT_EQ(row.resistivity, PageNumber(line.figures)) << line.name;
  }
}

}  // namespace
