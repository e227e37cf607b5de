// The reference pages built from the table of figures read exactly as they always have:
// every line, its text and whether it is highlighted; and the numbers of the table are the
// figures the pages show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "info/info_pages.h"
#include "reference/reference_figures.h"

namespace {

struct Line {
  std::string_view text;
  bool highlighted;
};

void ExpectPage(const InfoPage& page, const std::vector<Line>& expected) {
  ASSERT_EQ(page.Lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(page.Lines[i].LineText, expected[i].text) << "line " << i + 1;
    EXPECT_EQ(page.Lines[i].Highlighted, expected[i].highlighted) << "line " << i + 1;
  }
}

TEST(ReferencePages, TheTerrainPageReadsAsItAlwaysHas) {
  ExpectPage(
      kTerrainTablePage,
      {
          {"", false},
          {"        TYPE OF TERRAIN              RESISTIVITY Ohm-metres    PERMITTIVITY", true},
          {"", false},
          {" Freshwater lakes, unpolluted                       1000             80", false},
          {" Sea water, away from river estuaries               0.22             81", false},
          {" Agicultural plains, streams, richest loam soil       30             20", false},
          {" Pastoral, low hills, fertile soil                    80             15", false},
          {" Flat, marshy, densely wooded in places              130             13", false},
          {" Pastoral, medium hills with forestation             170             12", false},
          {" Pastoral, heavy clay soils, hills                   250             12", false},
          {" Rocky soil, steep forested hills, streams           500             10", false},
          {" Rocky, sandy, some rainfall, some vegetation        500              8", false},
          {" Low-rise city suburbs, built-up areas, parks      1,000              6", false},
          {" High-rise city centres, industrial areas          3,000              4", false},
          {" Sand deserts, arid, no vegetation              > 20,000              3", false},
          {"", false},
          {" An ohm-metre is the resistance between opposite faces of a one-metre cube of", false},
          {" the material. The tabled values are averages taken over large distances.", false},
          {"", false},
          {" Permittivity here means the dielectric constant relative to that of air.", false},
          {"", false},
          {" Used with Sommerfeld's formula, these averages serve to estimate the strength", false},
          {" of ground-wave signals over the terrains listed, from VLF to HF.", false},
      });
}

TEST(ReferencePages, TheMaterialPageReadsAsItAlwaysHas) {
  ExpectPage(kMaterialTablePage,
             {
                 {"", false},
                 {"          MATERIAL          RESISTIVITY ohm-metres at 20 C", true},
                 {"", false},
                 {"       Silver                  1.63 x 10^-8", false},
                 {"       Copper, annealed        1.72 x 10^-8", false},
                 {"       Copper, hard drawn      1.77 x 10^-8", false},
                 {"       Gold, pure              2.44 x 10^-8", false},
                 {"       Aluminium               2.82 x 10^-8", false},
                 {"       Zinc                    5.68 x 10^-8", false},
                 {"       Brass                   7.14 x 10^-8", false},
                 {"       Iron, pure              1.00 x 10^-7", false},
                 {"       Tin                     1.15 x 10^-7", false},
                 {"       Lead                    2.20 x 10^-7", false},
                 {"       Steel, structural       3.00 x 10^-7", false},
                 {"       Constantan              4.90 x 10^-7", false},
                 {"       Mercury                 9.62 x 10^-7", false},
                 {"       Carbon                  3.00 x 10^-5", false},
                 {"       Sea water               0.22", false},
             });
  EXPECT_TRUE(kMaterialTablePage.FinalLineEnd);
}

// The number a page writes as "1,000", "> 20,000" or "1.63 x 10^-8".
double PageNumber(std::string_view shown) {
  std::string text(shown);
  if (text.starts_with("> ")) text.erase(0, 2);
  std::erase(text, ',');
  // Built anew rather than replaced in place, which GCC 12 at -O3 takes for an overlap.
  if (const std::size_t power = text.find(" x 10^"); power != std::string::npos)
    text = text.substr(0, power) + "e" + text.substr(power + 6);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  EXPECT_EQ(*end, '\0') << text;
  return value;
}

// The commands give each row's number, the pages its text: they must be the same figure,
// and a lower bound must say so in all three places.
TEST(ReferencePages, EachRowsNumberIsTheFigureItsPageShows) {
  for (const TerrainRow& row : kTerrainRows) {
    EXPECT_EQ(row.resistivity, PageNumber(row.resistivityShown)) << row.terrain;
    EXPECT_EQ(row.lowerBound, row.terrain.ends_with(kLowerBoundRemark)) << row.terrain;
    EXPECT_EQ(row.lowerBound, row.resistivityShown.starts_with("> ")) << row.terrain;
  }
  for (const MaterialRow& row : kMaterialRows)
    EXPECT_EQ(row.resistivity, PageNumber(row.resistivityShown)) << row.material;
}

}  // namespace
