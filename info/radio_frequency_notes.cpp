// Menu J: two pages on the behaviour of earth electrodes at radio frequencies.
#include "info/info_pages.h"
#include "info/info_screens.h"

namespace {

constexpr InfoLine kPage1Lines[] = {
    kBlankLine,
    HighlightedLine("               BEHAVIOUR OF EARTH ELECTRODES AT RADIO FREQUENCIES"),
    kBlankLine,
    NormalLine(" The resistivity Rp and the permittivity K of soil hardly change with"),
    NormalLine(" frequency, but the magnitude of the soil impedance Z falls as the frequency"),
    NormalLine(" rises, because of the shunt capacitance of K times 8.85 picofarads that lies"),
    NormalLine(" across Rp. Z therefore has a negative angle."),
    kBlankLine,
    NormalLine(" What matters is the RF power lost in the ground when aerial current flows"),
    NormalLine(" into the earth connection, and hence the equivalent series resistance Rs of"),
    NormalLine(" Z. With the typical values Rp = 100 ohm-metres and K = 14, the angle of Z"),
    NormalLine(" reaches 45 degrees at a frequency of about 13 MHz, where Rs has fallen to"),
    NormalLine(" 50 ohms and |Z| to 71 ohms. The series reactance Xs, also 50 ohms, is of"),
    NormalLine(" little consequence: a reactance of either sign in an earth connection is tuned"),
    NormalLine(" out when the aerial is brought to resonance."),
    kBlankLine,
    NormalLine(" The relation between the RF input resistance of an electrode and its DC value,"),
    NormalLine(" which is usually the only quantity known, is a complex one over the range of"),
    NormalLine(" frequencies. It depends on the form of the electrode and on its longest"),
    NormalLine(" dimension as a fraction of a wavelength, and it is further complicated because"),
    NormalLine(" the propagation velocity along a buried electrode is much lower than in free"),
    NormalLine(" space and varies with frequency. Electrodes are therefore treated separately"),
    NormalLine(" as plates or as wires: a rod is a very short wire of large diameter, and a"),
    NormalLine(" long thin strip is a wire whose diameter is half the width of the strip."),
};

constexpr InfoLine kPage2Lines[] = {
    HighlightedLine("                      A SQUARE OR RECTANGULAR EARTH PLATE"),
    kBlankLine,
    NormalLine(" While the longest side of the plate is less than 1/20 of the free-space"),
    NormalLine(" wavelength, Rin, the series resistive component of the input impedance Zin,"),
    NormalLine(" may be taken as equal to the DC value Rdc, multiplied by Cosine(A) when the"),
    NormalLine(" angle A of the soil impedance is not small. At higher frequencies the series"),
    NormalLine(" resistance may rise above the DC value, by an amount that depends on the soil."),
    kBlankLine,
    HighlightedLine("                         UNIFORMLY SPREAD RADIAL WIRES"),
    kBlankLine,
    NormalLine(" Each wire acts as a lossy transmission line. Resonance effects are almost"),
    NormalLine(" absent, since the attenuation may be 10 dB or more per quarter wavelength of"),
    NormalLine(" line. The propagation velocity depends on frequency and lies between 1/8 and"),
    NormalLine(" 1/3 of the free-space value; radials can be very long in terms of wavelengths."),
    kBlankLine,
    NormalLine(" The RF input resistance of a wire shorter than 1/40 of a free-space wavelength"),
    NormalLine(" may be taken as its DC resistance to ground; for a set of radials, the DC"),
    NormalLine(" resistance of the whole set applies. For longer wires the input impedance"),
    NormalLine(" converges on the characteristic impedance Zo, with a positive angle due to the"),
    NormalLine(" wire's inductance, and the input resistance is then the resistive part of Zo."),
    kBlankLine,
    NormalLine(" Radials longer than 1/3 wave bring no benefit; twice as many radials of half"),
    NormalLine(" the length are always better. The DC and RF characteristics of one buried"),
    NormalLine(" radial can be studied with the separate program \"BURYWIRE.exe\""),
};

static_assert(FitsFullBody(kPage1Lines) && FitsFullBody(kPage2Lines));

}  // namespace

const InfoPage kRadioFrequencyNotesPage1{kPage1Lines};
const InfoPage kRadioFrequencyNotesPage2{kPage2Lines};

void RadioFrequencyNotesScreen() {
  ShowInfoPage(kRadioFrequencyNotesPage1, ContinuePrompt);
  ShowInfoPage(kRadioFrequencyNotesPage2, MenuPrompt);
}
