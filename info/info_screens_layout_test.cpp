// Every page of the five information screens against its row layout and its texts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "console/console.h"
#include "console/scripted_keys.h"
#include "info/info_pages.h"
#include "info/info_screens.h"
#include "info/info_screens_test_support.h"

namespace {

// Layout of rows 1 to 24: '.' blank, 'y' yellow title, 'p' light-cyan paragraph line
// starting with exactly one blank, 't' light-cyan table row.
struct PageCase {
  const char* name;
  void (*screen)();
  const char* keys;  // the keys that lead to the page
  const InfoPage* page;
  const char* layout;
  int promptLength;
  int drawnColumn, drawnRow;  // cursor once the lines are drawn, before the prompt
};

const PageCase kPages[] = {
    {"A1", MeasuringNotesScreen, "", &kMeasuringNotesPage1, ".y.ppppp.ppppp.pppp.ppp.", 37, 0, 23},
    {"A2", MeasuringNotesScreen, "c", &kMeasuringNotesPage2, ".ppp.ppppppp.pppppppp.pp", 33, 0, 24},
    {"E", WennerNoteScreen, "", &kWennerNotePage, ".y.pp.ppp.pp.y.pppp.ppp.", 33, 0, 23},
    {"J1", RadioFrequencyNotesScreen, "", &kRadioFrequencyNotesPage1, ".y.pppp.ppppppp.pppppppp",
     37, 0, 24},
    {"J2", RadioFrequencyNotesScreen, "c", &kRadioFrequencyNotesPage2, "y.ppppp.y.pppp.ppppp.ppp",
     33, 0, 24},
    {"B", TerrainTableScreen, "", &kTerrainTablePage, ".y.tttttttttttt.pp.p.pp.", 33, 0, 23},
    {"C", MaterialTableScreen, "", &kMaterialTablePage, ".y.ttttttttttttttt......", 33, 1, 19},
};

struct QuotedLine {
  const char* page;
  int row;
  const char* text;
  int length;  // as counted independently of the text
};

const QuotedLine kQuotedLines[] = {
    {"A1", 2, "       MEASUREMENT OF THE RESISTANCE BETWEEN TWO ELECTRODES IN THE SOIL", 71},
    {"E", 2, "     THE 4-ROD (VENNER) FUNDAMENTAL METHOD OF DETERMINING SOIL RESISTIVITY", 74},
    {"E", 14, "   Soil resistivity = 2 * Pi * Spacing-in-metres * Volts / Amps  ohm-metres.", 76},
    {"J1", 2, "               BEHAVIOUR OF EARTH ELECTRODES AT RADIO FREQUENCIES", 65},
    {"J2", 1, "                      A SQUARE OR RECTANGULAR EARTH PLATE", 57},
    {"J2", 9, "                         UNIFORMLY SPREAD RADIAL WIRES", 54},
    {"B", 2, "        TYPE OF TERRAIN              RESISTIVITY Ohm-metres    PERMITTIVITY", 75},
    {"B", 4, " Freshwater lakes, unpolluted                       1000             80", 71},
    {"B", 5, " Sea water, away from river estuaries               0.22             81", 71},
    {"B", 6, " Agicultural plains, streams, richest loam soil       30             20", 71},
    {"B", 7, " Pastoral, low hills, fertile soil                    80             15", 71},
    {"B", 8, " Flat, marshy, densely wooded in places              130             13", 71},
    {"B", 9, " Pastoral, medium hills with forestation             170             12", 71},
    {"B", 10, " Pastoral, heavy clay soils, hills                   250             12", 71},
    {"B", 11, " Rocky soil, steep forested hills, streams           500             10", 71},
    {"B", 12, " Rocky, sandy, some rainfall, some vegetation        500              8", 71},
    {"B", 13, " Low-rise city suburbs, built-up areas, parks      1,000              6", 71},
    {"B", 14, " High-rise city centres, industrial areas          3,000              4", 71},
    {"B", 15, " Sand deserts, arid, no vegetation              > 20,000              3", 71},
    {"C", 2, "          MATERIAL          RESISTIVITY ohm-metres at 20 C", 58},
    {"C", 4, "       Silver                  1.63 x 10^-8", 43},
    {"C", 5, "       Copper, annealed        1.72 x 10^-8", 43},
    {"C", 6, "       Copper, hard drawn      1.77 x 10^-8", 43},
    {"C", 7, "       Gold, pure              2.44 x 10^-8", 43},
    {"C", 8, "       Aluminium               2.82 x 10^-8", 43},
    {"C", 9, "       Zinc                    5.68 x 10^-8", 43},
    {"C", 10, "       Brass                   7.14 x 10^-8", 43},
    {"C", 11, "       Iron, pure              1.00 x 10^-7", 43},
    {"C", 12, "       Tin                     1.15 x 10^-7", 43},
    {"C", 13, "       Lead                    2.20 x 10^-7", 43},
    {"C", 14, "       Steel, structural       3.00 x 10^-7", 43},
    {"C", 15, "       Constantan              4.90 x 10^-7", 43},
    {"C", 16, "       Mercury                 9.62 x 10^-7", 43},
    {"C", 17, "       Carbon                  3.00 x 10^-5", 43},
    {"C", 18, "       Sea water               0.22", 35},
};

// Where the column headings and the table columns stand.
const struct {
  const char* page;
  int row, column;
  const char* text;
} kColumnAnchors[] = {
    {"B", 2, 9, "TYPE OF TERRAIN"},
    {"B", 2, 38, "RESISTIVITY Ohm-metres"},
    {"B", 2, 64, "PERMITTIVITY"},
    {"B", 4, 53, "1000"},
    {"B", 5, 53, "0.22"},
    {"B", 15, 49, "> 20,000"},
    {"B", 12, 71, "8"},
    {"C", 2, 11, "MATERIAL"},
    {"C", 2, 29, "RESISTIVITY ohm-metres at 20 C"},
    {"C", 4, 8, "Silver"},
    {"C", 4, 32, "1.63 x 10^-8"},
    {"C", 17, 32, "3.00 x 10^-5"},
    {"C", 18, 8, "Sea water"},
    {"C", 18, 32, "0.22"},
};

const PageCase& PageNamed(const std::string& name) {
  for (const PageCase& page : kPages)
    if (name == page.name) return page;
  throw std::invalid_argument(name);
}

void ShowPage(const PageCase& page) {
  EXPECT_EQ(RunScripted(page.keys, page.screen).status, 255) << page.name;
}

TEST(InfoScreenPages, RowsFollowTheirLayout) {
  for (const PageCase& page : kPages) {
    ShowPage(page);
    for (int row = 1; row <= 24; ++row) {
      const char kind = page.layout[row - 1];
      const std::string text = TrimmedRow(row);
      SCOPED_TRACE(std::string(page.name) + " row " + std::to_string(row) + ": " + text);
      EXPECT_EQ(text.empty(), kind == '.');
      if (kind != '.') {
        EXPECT_EQ(text[0], ' ');
      }
      if (kind == 'p') {
        EXPECT_NE(text[1], ' ');
      }
      EXPECT_EQ(CellAt(80, row).ch, ' ');  // no line is longer than 79 characters
      const int colour = kind == 'y' ? kYellow : kLightCyan;
      for (int column = 1; column <= 80; ++column) {
        const bool inText = column <= static_cast<int>(text.size());
        ASSERT_EQ(CellAt(column, row).colour, inText ? colour : kLightCyan) << column;
        ASSERT_EQ(CellAt(column, row).background, kBlue) << column;
      }
    }
  }
}

TEST(InfoScreenPages, QuotedLinesStandExactlyOnTheirRows) {
  for (const QuotedLine& line : kQuotedLines) {
    ShowPage(PageNamed(line.page));
    const std::string shown = TrimmedRow(line.row);
    EXPECT_EQ(shown, line.text) << line.page << " row " << line.row;
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(line.length))
        << line.page << " row " << line.row;
  }
  for (const auto& anchor : kColumnAnchors) {
    ShowPage(PageNamed(anchor.page));
    const int length = static_cast<int>(std::string(anchor.text).size());
    EXPECT_EQ(TextAt(anchor.column, anchor.row, length), anchor.text)
        << anchor.page << " row " << anchor.row;
  }
}

TEST(InfoScreenPages, PromptWaitsAfterItsTextOnRow25) {
  for (const PageCase& page : kPages) {
    ShowPage(page);
    const std::string prompt = page.promptLength == 37 ? " C(ontinue) or Q(uit program) ....   "
                                                       : " M(enu) or Q(uit program) ....   ";
    EXPECT_EQ(RowText(25), prompt + std::string(80 - prompt.size(), ' ')) << page.name;
    EXPECT_EQ(CellAt(80, 25).background, kRed) << page.name;
    EXPECT_EQ(CellAt(1, 25).colour, kLightGreen) << page.name;
    EXPECT_EQ(CursorScreenRow(), 25) << page.name;
    EXPECT_EQ(CursorScreenColumn(), page.promptLength + 1) << page.name;
  }
}

const InfoPage* pageToDraw = nullptr;

TEST(InfoScreenPages, CursorAfterTheLinesBeforeThePrompt) {
  for (const PageCase& page : kPages) {
    pageToDraw = page.page;
    RunScripted("", [] { DrawInfoLines(*pageToDraw); });
    const int lastColumn = static_cast<int>(TrimmedRow(page.drawnRow).size()) + 1;
    EXPECT_EQ(CursorScreenRow(), page.drawnRow) << page.name;
    EXPECT_EQ(CursorScreenColumn(), page.drawnColumn ? page.drawnColumn : lastColumn) << page.name;
  }
}

// The facts and figures every explanatory paragraph carries, by the rows it fills.
struct Figure {
  const char* page;
  int firstRow, lastRow;
  const char* text;
};

const Figure kFigures[] = {
    {"A1", 4, 8, "multi-range meter"},
    {"A1", 4, 8, "electro-chemical potentials"},
    {"A1", 4, 8, "much larger test currents"},
    {"A1", 4, 8, "DC test current"},
    {"A1", 4, 8, "50 Hz AC"},
    {"A1", 4, 8, "isolating transformer"},
    {"A2", 10, 14, "20 to 2000 ohms"},
    {"A2", 10, 14, "200 ohms"},
    {"A2", 10, 14, "10 to"},
    {"A2", 10, 14, "25 mm diameter"},
    {"A2", 10, 14, "500 to 1000 mm"},
    {"A2", 10, 14, "5 volts"},
    {"A2", 10, 14, "100 mA"},
    {"A2", 10, 14, "25 volts or more"},
    {"A2", 10, 14, "10 milliamps"},
    {"A3", 16, 19, "known voltage"},
    {"A3", 16, 19, "high-wattage"},
    {"A3", 16, 19, "tap on a suitably rated, well-regulated"},
    {"A3", 16, 19, "isolating transformer"},
    {"A4", 21, 23, "multi-ratio transformer"},
    {"A4", 21, 23, "AC milliammeter"},
    {"A4", 21, 23, "(reference) resistor in series with the rod"},
    {"A4", 21, 23, "ratio of the voltages"},
    {"A5", 2, 4, "1/3 and 3 times"},
    {"A5", 2, 4, "overheat"},
    {"A5", 2, 4, "10-watt wire-wound"},
    {"A5", 2, 4, "50 to 500 ohms"},
    {"A6", 6, 12, "DC or AC mains-driven power unit"},
    {"A6", 6, 12, "2000-ohm"},
    {"A6", 6, 12, "wire-wound potentiometer calibrated in ohms"},
    {"A6", 6, 12, "milliammeter in series"},
    {"A6", 6, 12, "sensitivity"},
    {"A6", 6, 12, "Light test leads"},
    {"A7", 14, 21, "240 V AC"},
    {"A7", 14, 21, "buried metal water pipe"},
    {"A7", 14, 21, "zero"},
    {"A7", 14, 21, "5 times"},
    {"A7", 14, 21, "predicted"},
    {"A8", 23, 24, "digital read-out"},
    {"A8", 23, 24, "radio amateurs"},
    {"E1", 4, 5, "diameter"},
    {"E1", 4, 5, "same"},
    {"E1", 4, 5, "tamped"},
    {"E2", 7, 9, "straight line"},
    {"E2", 7, 9, "at least three"},
    {"E2", 7, 9, "preferably four"},
    {"E2", 7, 9, "large test"},
    {"E2", 7, 9, "fairly high supply voltage"},
    {"E3", 11, 12, "two outer rods"},
    {"E3", 11, 12, "two inner rods"},
    {"E4", 16, 19, "20 times"},
    {"E4", 16, 19, "inner pair of electrodes"},
    {"E4", 16, 19, "rapid"},
    {"E4", 16, 19, "50 Hz alternating supply current"},
    {"E5", 21, 23, "4 rods 500 mm deep"},
    {"E5", 21, 23, "2 metres apart"},
    {"E5", 21, 23, "142 milliamps"},
    {"E5", 21, 23, "1.14 volts"},
    {"E5", 21, 23, "101 ohm-metres"},
    {"E5", 21, 23, "50 volt supply"},
    {"E5", 21, 23, "142 mA"},
    {"J1", 4, 7, "resistivity Rp"},
    {"J1", 4, 7, "permittivity K"},
    {"J1", 4, 7, "impedance Z"},
    {"J1", 4, 7, "8.85 picofarads"},
    {"J1", 4, 7, "negative angle"},
    {"J2", 9, 15, "RF power lost"},
    {"J2", 9, 15, "series resistance Rs"},
    {"J2", 9, 15, "Rp = 100 ohm-metres"},
    {"J2", 9, 15, "K = 14"},
    {"J2", 9, 15, "13 MHz"},
    {"J2", 9, 15, "45 degrees"},
    // Rp = 100 ohms across Xp = -j100 ohms: Z = 50 - j50, |Z| = 70.7.
    {"J2", 9, 15, "Rs has fallen to"},
    {"J2", 9, 15, "50 ohms and |Z| to 71 ohms"},
    {"J2", 9, 15, "Xs, also 50 ohms"},
    {"J2", 9, 15, "either sign"},
    {"J2", 9, 15, "resonance"},
    {"J3", 17, 24, "RF input resistance"},
    {"J3", 17, 24, "DC value"},
    {"J3", 17, 24, "longest"},
    {"J3", 17, 24, "fraction of a wavelength"},
    {"J3", 17, 24, "propagation velocity"},
    {"J3", 17, 24, "plates or as wires"},
    {"J3", 17, 24, "very short wire of large diameter"},
    {"J3", 17, 24, "half the width of the strip"},
    {"J4", 3, 7, "1/20 of the free-space"},
    {"J4", 3, 7, "Rin"},
    {"J4", 3, 7, "input impedance Zin"},
    {"J4", 3, 7, "DC value Rdc"},
    {"J4", 3, 7, "Cosine(A)"},
    {"J4", 3, 7, "angle A"},
    {"J4", 3, 7, "rise above the DC value"},
    {"J5", 11, 14, "lossy transmission line"},
    {"J5", 11, 14, "Resonance effects are almost"},
    {"J5", 11, 14, "10 dB or more per quarter wavelength"},
    {"J5", 11, 14, "1/8 and"},
    {"J5", 11, 14, "1/3 of the free-space value"},
    {"J5", 11, 14, "very long in terms of wavelengths"},
    {"J6", 16, 20, "1/40 of a free-space wavelength"},
    {"J6", 16, 20, "DC resistance to ground"},
    {"J6", 16, 20, "whole set"},
    {"J6", 16, 20, "characteristic impedance Zo"},
    {"J6", 16, 20, "positive"},
    {"J6", 16, 20, "inductance"},
    {"J6", 16, 20, "resistive part of Zo"},
    {"J7", 22, 24, "1/3 wave"},
    {"J7", 22, 24, "twice as many radials"},
    {"J7", 22, 24, "half"},
    {"J7", 22, 24, "DC and RF characteristics"},
    {"J7", 22, 24, "buried"},
    {"B1", 17, 18, "ohm-metre"},
    {"B1", 17, 18, "opposite faces"},
    {"B1", 17, 18, "one-metre cube"},
    {"B1", 17, 18, "averages"},
    {"B1", 17, 18, "large distances"},
    {"B2", 20, 20, "dielectric constant relative to"},
    {"B2", 20, 20, "air"},
    {"B3", 22, 23, "Sommerfeld's formula"},
    {"B3", 22, 23, "ground-wave signal"},
    {"B3", 22, 23, "VLF to HF"},
};

// The page a paragraph stands on: its name without the paragraph number.
std::string PageOfParagraph(const std::string& paragraph) {
  if (paragraph == "A5" || paragraph == "A6" || paragraph == "A7" || paragraph == "A8") return "A2";
  if (paragraph[0] == 'A') return "A1";
  if (paragraph[0] == 'J') return paragraph[1] <= '3' ? "J1" : "J2";
  return paragraph.substr(0, 1);
}

TEST(InfoScreenPages, EveryParagraphCarriesItsFigures) {
  for (const Figure& figure : kFigures) {
    ShowPage(PageNamed(PageOfParagraph(figure.page)));
    bool found = false;
    for (int row = figure.firstRow; row <= figure.lastRow; ++row)
      found = found || RowText(row).find(figure.text) != std::string::npos;
    EXPECT_TRUE(found) << figure.page << ": " << figure.text;
  }
}

TEST(InfoScreenPages, RadioFrequencyNotesEndWithTheQuotedProgramName) {
  ShowPage(PageNamed("J2"));
  const std::string last = TrimmedRow(24);
  const std::string name = "\"BURYWIRE.exe\"";
  ASSERT_GE(last.size(), name.size());
  EXPECT_EQ(last.substr(last.size() - name.size()), name);
}

}  // namespace
