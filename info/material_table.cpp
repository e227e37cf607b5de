// Menu C: resistivity at 20 C of fifteen materials.
#include <array>
#include <cstddef>

#include "info/info_pages.h"
#include "info/info_screens.h"
#include "info/page_text.h"
#include "reference/reference_figures.h"

namespace {

constexpr std::size_t kMaterials = std::size(kMaterialRows);

// "       Silver                  1.63 x 10^-8": the name from column 8, the resistivity
// from column 32.
constexpr auto kFigureTexts = [] {
  std::array<PageText, kMaterials> texts{};
  for (std::size_t i = 0; i < kMaterials; ++i)
    texts[i]
        .StartAt(8)
        .Append(kMaterialRows[i].material)
        .StartAt(32)
        .Append(kMaterialRows[i].resistivityShown);
  return texts;
}();

constexpr auto kLines = [] {
  std::array<InfoLine, 3 + kMaterials> lines{};
  lines[1] = HighlightedLine("          MATERIAL          RESISTIVITY ohm-metres at 20 C");
  for (std::size_t i = 0; i < kMaterials; ++i) lines[3 + i] = NormalLine(kFigureTexts[i].View());
  return lines;
}();

static_assert(FitsFullBody(kLines));

}  // namespace

// The only page with a line end after its last row; rows 19 to 24 stay blank.
const InfoPage kMaterialTablePage{kLines, true};

void MaterialTableScreen() {
  ShowInfoPage(kMaterialTablePage, MenuPrompt);
}
