// Menu C: resistivity at 20 C of fifteen materials.
#include "info/info_pages.h"
#include "info/info_screens.h"

namespace {

constexpr InfoLine kLines[] = {
    kBlankLine,
    HighlightedLine("          MATERIAL          RESISTIVITY ohm-metres at 20 C"),
    kBlankLine,
    NormalLine("       Silver                  1.63 x 10^-8"),
    NormalLine("       Copper, annealed        1.72 x 10^-8"),
    NormalLine("       Copper, hard drawn      1.77 x 10^-8"),
    NormalLine("       Gold, pure              2.44 x 10^-8"),
    NormalLine("       Aluminium               2.82 x 10^-8"),
    NormalLine("       Zinc                    5.68 x 10^-8"),
    NormalLine("       Brass                   7.14 x 10^-8"),
    NormalLine("       Iron, pure              1.00 x 10^-7"),
    NormalLine("       Tin                     1.15 x 10^-7"),
    NormalLine("       Lead                    2.20 x 10^-7"),
    NormalLine("       Steel, structural       3.00 x 10^-7"),
    NormalLine("       Constantan              4.90 x 10^-7"),
    NormalLine("       Mercury                 9.62 x 10^-7"),
    NormalLine("       Carbon                  3.00 x 10^-5"),
    NormalLine("       Sea water               0.22"),
};

static_assert(FitsFullBody(kLines));

}  // namespace

// The only page with a line end after its last row; rows 19 to 24 stay blank.
const InfoPage kMaterialTablePage{kLines, true};

void MaterialTableScreen() {
  ShowInfoPage(kMaterialTablePage, MenuPrompt);
}
