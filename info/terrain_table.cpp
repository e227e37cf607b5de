// Menu B: average resistivity and permittivity of twelve kinds of terrain.
#include "info/info_pages.h"
#include "info/info_screens.h"

namespace {

constexpr InfoLine kLines[] = {
    kBlankLine,
    HighlightedLine("        TYPE OF TERRAIN              RESISTIVITY Ohm-metres    PERMITTIVITY"),
    kBlankLine,
    NormalLine(" Freshwater lakes, unpolluted                       1000             80"),
    NormalLine(" Sea water, away from river estuaries               0.22             81"),
    NormalLine(" Agicultural plains, streams, richest loam soil       30             20"),
    NormalLine(" Pastoral, low hills, fertile soil                    80             15"),
    NormalLine(" Flat, marshy, densely wooded in places              130             13"),
    NormalLine(" Pastoral, medium hills with forestation             170             12"),
    NormalLine(" Pastoral, heavy clay soils, hills                   250             12"),
    NormalLine(" Rocky soil, steep forested hills, streams           500             10"),
    NormalLine(" Rocky, sandy, some rainfall, some vegetation        500              8"),
    NormalLine(" Low-rise city suburbs, built-up areas, parks      1,000              6"),
    NormalLine(" High-rise city centres, industrial areas          3,000              4"),
    NormalLine(" Sand deserts, arid, no vegetation              > 20,000              3"),
    kBlankLine,
    NormalLine(" An ohm-metre is the resistance between opposite faces of a one-metre cube of"),
    NormalLine(" the material. The tabled values are averages taken over large distances."),
    kBlankLine,
    NormalLine(" Permittivity here means the dielectric constant relative to that of air."),
    kBlankLine,
    NormalLine(" Used with Sommerfeld's formula, these averages serve to estimate the strength"),
    NormalLine(" of ground-wave signals over the terrains listed, from VLF to HF."),
};

static_assert(FitsFullBody(kLines));

}  // namespace

const InfoPage kTerrainTablePage{kLines};

void TerrainTableScreen() {
  ShowInfoPage(kTerrainTablePage, MenuPrompt);
}
