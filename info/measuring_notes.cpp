// Menu A: two pages on measuring the resistance between electrodes in the soil.
#include "info/info_pages.h"
#include "info/info_screens.h"

namespace {

constexpr InfoLine kPage1Lines[] = {
    kBlankLine,
    HighlightedLine("       MEASUREMENT OF THE RESISTANCE BETWEEN TWO ELECTRODES IN THE SOIL"),
    kBlankLine,
    NormalLine(" The ohms range of an ordinary multi-range meter cannot measure the resistance"),
    NormalLine(" of the soil: stray soil currents and electro-chemical potentials on the"),
    NormalLine(" electrodes upset the reading, and much larger test currents are needed."),
    NormalLine(" Polarisation errors under a DC test current are reduced by rapid reversal of"),
    NormalLine(" the DC supply, or by using 50 Hz AC power through an isolating transformer."),
    kBlankLine,
    NormalLine(" Expect values of 20 to 2000 ohms, typically 200 ohms, for test rods of 10 to"),
    NormalLine(" 25 mm diameter driven 500 to 1000 mm into the ground. For accuracy at least"),
    NormalLine(" 5 volts should be measured, and the power unit should be able to supply"),
    NormalLine(" 100 mA. In soil of high resistance, 25 volts or more may be needed to drive"),
    NormalLine(" a current of 10 milliamps through the rods."),
    kBlankLine,
    NormalLine(" The simplest method applies a known voltage and measures the current that"),
    NormalLine(" flows, with a high-wattage resistor in the circuit to limit the current. The"),
    NormalLine(" known AC voltage is taken from a tap on a suitably rated, well-regulated"),
    NormalLine(" isolating transformer."),
    kBlankLine,
    NormalLine(" Without a multi-ratio transformer or an AC milliammeter, put a standard"),
    NormalLine(" (reference) resistor in series with the rod; the resistance of the rod then"),
    NormalLine(" follows from the ratio of the voltages measured across the two."),
};

constexpr InfoLine kPage2Lines[] = {
    kBlankLine,
    NormalLine(" The standard resistor should lie between 1/3 and 3 times the resistance under"),
    NormalLine(" test, and it must not overheat. A set of 10-watt wire-wound resistors from"),
    NormalLine(" 50 to 500 ohms is sufficient."),
    kBlankLine,
    NormalLine(" For frequent measurements it pays to build a resistance bridge in a box with"),
    NormalLine(" its own DC or AC mains-driven power unit. The standard resistor and the rod,"),
    NormalLine(" in series across the supply, form two arms of the bridge, and a 2000-ohm"),
    NormalLine(" wire-wound potentiometer calibrated in ohms forms the other two. The detector"),
    NormalLine(" is a milliammeter in series with a resistance that controls its sensitivity."),
    NormalLine(" Light test leads will do, but measure their resistance first so that it can"),
    NormalLine(" be allowed for."),
    kBlankLine,
    NormalLine(" The earth terminal of a domestic 240 V AC supply, which may be connected to a"),
    NormalLine(" buried metal water pipe, can for practical purposes be counted as having zero"),
    NormalLine(" resistance to earth. A measurement between that terminal and a test rod then"),
    NormalLine(" gives the resistance of the rod itself. If the rod stands more than 5 times"),
    NormalLine(" its depth away from any other buried conductor, the resistivity of the local"),
    NormalLine(" soil can be found from the resistance of the rod and from its dimensions, and"),
    NormalLine(" from that resistivity the resistance to earth of any other system of"),
    NormalLine(" electrodes can be predicted."),
    kBlankLine,
    NormalLine(" Professional portable meters with a digital read-out are on the market, but"),
    NormalLine(" they cost too much for occasional use by radio amateurs."),
};

static_assert(FitsFullBody(kPage1Lines) && FitsFullBody(kPage2Lines));

}  // namespace

const InfoPage kMeasuringNotesPage1{kPage1Lines};
const InfoPage kMeasuringNotesPage2{kPage2Lines};

void MeasuringNotesScreen() {
  ShowInfoPage(kMeasuringNotesPage1, ContinuePrompt);
  ShowInfoPage(kMeasuringNotesPage2, MenuPrompt);
}
