// Menu E: one page on the four-rod method of finding the soil resistivity.
#include "info/info_pages.h"
#include "info/info_screens.h"

namespace {

constexpr InfoLine kLines[] = {
    kBlankLine,
    HighlightedLine("     THE 4-ROD (VENNER) FUNDAMENTAL METHOD OF DETERMINING SOIL RESISTIVITY"),
    kBlankLine,
    NormalLine(" The four rods may differ in diameter, but all of them go to about the same"),
    NormalLine(" depth and are tamped in firmly at the surface of the soil."),
    kBlankLine,
    NormalLine(" Set the rods in a straight line at a uniform spacing of at least three, and"),
    NormalLine(" preferably four, times their depth. A very wide spacing needs a large test"),
    NormalLine(" current and a fairly high supply voltage if the result is to be accurate."),
    kBlankLine,
    NormalLine(" Drive a measured current between the two outer rods and measure the voltage"),
    NormalLine(" that appears between the two inner rods. The calculation is then:"),
    kBlankLine,
    HighlightedLine("   Soil resistivity = 2 * Pi * Spacing-in-metres * Volts / Amps  ohm-metres."),
    kBlankLine,
    NormalLine(" The resistance of the voltmeter should be at least 20 times that of the soil"),
    NormalLine(" between the inner pair of electrodes. Errors from stray earth currents and"),
    NormalLine(" electro-chemical potentials are avoided by averaging readings taken with rapid"),
    NormalLine(" reversals of the current, or by using a 50 Hz alternating supply current."),
    kBlankLine,
    NormalLine(" Example: 4 rods 500 mm deep and 2 metres apart, with 142 milliamps and"),
    NormalLine(" 1.14 volts measured, give a soil resistivity of 101 ohm-metres. In this case"),
    NormalLine(" a 50 volt supply is needed to drive the 142 mA into the rods."),
};

static_assert(FitsFullBody(kLines));

}  // namespace

const InfoPage kWennerNotePage{kLines};

void WennerNoteScreen() {
  ShowInfoPage(kWennerNotePage, MenuPrompt);
}
