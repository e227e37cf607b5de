// Menu B: average resistivity and permittivity of twelve kinds of terrain.
#include <array>
#include <cstddef>

#include "info/info_pages.h"
#include "info/info_screens.h"
#include "info/page_text.h"
#include "reference/reference_figures.h"

namespace {

constexpr std::size_t kTerrains = std::size(kTerrainRows);

// " Freshwater lakes, unpolluted      1000      80": the name from column 2, the
// resistivity ending at column 56 and the permittivity at column 71. A lower bound's name
// stands without the remark its "> figure" makes.
constexpr auto kFigureTexts = [] {
  std::array<PageText, kTerrains> texts{};
  for (std::size_t i = 0; i < kTerrains; ++i) {
    const TerrainRow& row = kTerrainRows[i];
    std::string_view name = row.terrain;
    if (row.lowerBound) name.remove_suffix(kLowerBoundRemark.size());
    texts[i].Append(" ").Append(name).EndAt(56, row.resistivityShown);
    texts[i].EndAt(71, WholeText(row.permittivity).View());
  }
  return texts;
}();

constexpr InfoLine kHeading[] = {
    kBlankLine,
    HighlightedLine("        TYPE OF TERRAIN              RESISTIVITY Ohm-metres    PERMITTIVITY"),
    kBlankLine,
};

constexpr InfoLine kNotes[] = {
    kBlankLine,
    NormalLine(" An ohm-metre is the resistance between opposite faces of a one-metre cube of"),
    NormalLine(" the material. The tabled values are averages taken over large distances."),
    kBlankLine,
    NormalLine(" Permittivity here means the dielectric constant relative to that of air."),
    kBlankLine,
    NormalLine(" Used with Sommerfeld's formula, these averages serve to estimate the strength"),
    NormalLine(" of ground-wave signals over the terrains listed, from VLF to HF."),
};

constexpr auto kLines = [] {
  std::array<InfoLine, std::size(kHeading) + kTerrains + std::size(kNotes)> lines{};
  std::size_t at = 0;
  for (const InfoLine& line : kHeading) lines[at++] = line;
  for (const PageText& text : kFigureTexts) lines[at++] = NormalLine(text.View());
  for (const InfoLine& line : kNotes) lines[at++] = line;
  return lines;
}();

static_assert(FitsFullBody(kLines));

}  // namespace

const InfoPage kTerrainTablePage{kLines};

void TerrainTableScreen() {
  ShowInfoPage(kTerrainTablePage, MenuPrompt);
}
