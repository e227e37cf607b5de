// Readings files as spreadsheets and instruments write them, and the files that cannot be
// read, each refused with what was expected. Lengths in feet and inches are converted with
// 1 ft = 0.3048 m and 1 in = 0.0254 m exactly.
#include "commands/engine/readings_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One file the parser must accept. metres[i] and ohms[i] are what the i-th row that is not blank
// gives after conversion; what labels a failure message.
struct Dialect {
  const char* what;
  std::string text;
  std::vector<double> metres;
  std::vector<double> ohms;
};

// Expected lengths are in metres whatever unit the file uses: 1500 under a mm heading gives 1.5,
// and 150,5 under cm gives 1.505. The byte-order mark has a literal of its own because a hex
// escape takes in every hex digit after it, and the D of Distance would be read as part of the
// last byte.
const Dialect kDialects[] = {
    {"commas", "distance_m,resistance_ohm\n10,5.2\n20,6.1\n", {10, 20}, {5.2, 6.1}},
    {"semicolons and decimal commas, a point too, CRLF and a byte-order mark",
     "\xEF\xBB\xBF"
     "Distance (m);Resistance (\xCE\xA9)\r\n12,5;4,75\r\n25;5.5\r\n",
     {12.5, 25},
     {4.75, 5.5}},
    {"square brackets in capitals, feet",
     "DISTANCE [FT],resistance [Ohm]\n100,3\n",
     {100 * 0.3048},
     {3}},
    {"blanks around every part of the headings and the numbers",
     "  Distance  ( ft ) , Resistance ( ohms ) \n 50 , 2.5 \n",
     {50 * 0.3048},
     {2.5}},
    {"quoted fields, a comma in one, other columns, a resistance without a unit",
     "\"note\",\"Distance (mm)\",\"Resistance\",\"temperature\"\n\"a, b\",\"1500\",\"2.5\",12\n",
     {1.5},
     {2.5}},
    {"a semicolon and a decimal comma in quotes",
     "Note;distance_cm;resistance_ohm\n\"x;y\";\"150,5\";3\n",
     {1.505},
     {3}},
    {"the resistance first, units spelled out, the ohm sign",
     "Resistance (\xE2\x84\xA6),Distance (metres)\n7,40\n8,60\n",
     {40, 60},
     {7, 8}},
    {"blank lines, and rows a spreadsheet leaves empty",
     "\n  \ndistance_in,resistance_ohm,\n\n6,2,\n,,\n \t\n12,4,\n",
     {6 * 0.0254, 12 * 0.0254},
     {2, 4}},
    {"the semicolon dialect with trailing separators and empty rows",
     "distance_m;resistance_ohm;\r\n1;2;\r\n;;\r\n3,25;4;\r\n",
     {1, 3.25},
     {2, 4}},
    {"the first heading with a unit of length, after one without",
     "distance,distance_ft,resistance_ohm\nfar,10,1\n",
     {10 * 0.3048},
     {1}},
    {"a header alone", "distance_m,resistance_ohm\n", {}, {}},
};

TEST(ReadingsCsv, ReadsTheDialectsSpreadsheetsWrite) {
  for (const Dialect& dialect : kDialects) {
    // Fresh vectors for each text, since the parser appends and would otherwise mix one dialect's
    // readings with the next one's.
    std::vector<double> metres, ohms;
    std::string problem;
    // A failed ASSERT returns from the whole test, so the dialects after it are not tried in that
    // run.
    ASSERT_TRUE(ParseReadingsCsv(dialect.text, "distance", &metres, &ohms, &problem))
        << dialect.what << ": " << problem;
    // Both sizes must match before the loop indexes the four vectors with one counter.
    ASSERT_EQ(metres.size(), dialect.metres.size()) << dialect.what;
    ASSERT_EQ(ohms.size(), dialect.ohms.size()) << dialect.what;
    for (std::size_t i = 0; i < metres.size(); ++i) {
      // Allows a few units in the last place: a scaled length such as 150.5 cm need not round to
      // the same double as the literal 1.505.
      EXPECT_DOUBLE_EQ(metres[i], dialect.metres[i]) << dialect.what << ", reading " << i + 1;
      EXPECT_DOUBLE_EQ(ohms[i], dialect.ohms[i]) << dialect.what << ", reading " << i + 1;
    }
  }
}

TEST(ReadingsCsv, TheLengthColumnIsNamedByTheCallersWord) {
  std::vector<double> metres, ohms;
  std::string problem;
  // The word is passed in lower case while the heading has a capital, so the match has to ignore
  // case.
  ASSERT_TRUE(ParseReadingsCsv("Spacing (in),Resistance (ohm)\n24,9\n", "spacing", &metres, &ohms,
                               &problem))
      << problem;
  ASSERT_EQ(metres.size(), 1u);
  EXPECT_DOUBLE_EQ(metres[0], 24 * 0.0254);
  // The same text under another word must fail, as Spacing is then just one of the other columns.
  // The vectors still hold the first call's reading, but only the result and the message are
  // checked from here on.
  EXPECT_FALSE(ParseReadingsCsv("Spacing (in),Resistance (ohm)\n24,9\n", "distance", &metres, &ohms,
                                &problem));
  // Position 0 means the message starts with these words; the advice after them is compared in
  // full by the refusals table.
  EXPECT_EQ(problem.find("the header names no distance column"), 0u) << problem;
}

struct Refusal {
  std::string text;
  std::string problem;
};

const Refusal kRefusals[] = {
    {"", "no header: the file is empty"},
    {"\r\n  \n,,\n", "no header: the file is empty"},
    {"Distance,Resistance\n1,2\n",
     "the heading 'Distance' gives no unit, and feet are not metres: write distance_m (or _mm, "
     "_cm, _in, _ft) or a heading such as 'Distance (m)'"},
    {"Distance (yd),Resistance\n1,2\n",
     "the heading 'Distance (yd)': 'yd' is not a unit of length; give m, mm, cm, in or ft"},
    {"distances_m,resistance_ohm\n1,2\n",
     "the header names no distance column: expected distance_m (or _mm, _cm, _in, _ft) or a "
     "heading such as 'Distance (m)'"},
    {"distance_m,resistance_kohm\n1,2\n",
     "the heading 'resistance_kohm': 'kohm' is not a unit of resistance; give ohm or \xCE\xA9"},
    {"distance_m,volts\n1,2\n",
     "the header names no resistance column: expected resistance_ohm or a heading such as "
     "'Resistance (ohm)'"},
    {"distance_m,resistance_ohm\n1,2\n2,abc\n", "line 3: 'abc' is not a number"},
    // A decimal comma only where semicolons separate the fields.
    {"distance_m,resistance_ohm\n\"1,5\",2\n", "line 2: '1,5' is not a number"},
    {"distance_m;resistance_ohm\n1.234,5;2\n", "line 2: '1.234,5' is not a number"},
    {"distance_m,resistance_ohm\n1,2\n\"3,4\n5,6\n", "line 3: a quote is left open"},
    {"\"distance_m,resistance_ohm\n1,2\n", "line 1: a quote is left open"},
    {"distance_m,resistance_ohm\n1\n", "line 2: too few fields"},
    {"distance_m,resistance_ohm\n1, \n", "line 2: no resistance in its column"},
    // A quoted line end is part of its field; the lines after it are counted on.
    {"note,distance_m,resistance_ohm\n\"two\nlines\",1,2\nx,2,abc\n",
     "line 4: 'abc' is not a number"},
};

TEST(ReadingsCsv, RefusesWhatItCannotReadSayingWhatWasExpected) {
  for (const Refusal& refusal : kRefusals) {
    // Values put in beforehand show two kinds of damage: a parser that cleared its output would
    // lose them, and one that appended row by row would leave 1 and 2 behind when the second row
    // holds abc.
    std::vector<double> metres = {99}, ohms = {98};
    std::string problem;
    EXPECT_FALSE(ParseReadingsCsv(refusal.text, "distance", &metres, &ohms, &problem))
        << refusal.text;
    EXPECT_EQ(problem, refusal.problem) << refusal.text;
    // Braces make a vector of the one element 99; parentheses would make 99 zeros.
    EXPECT_EQ(metres, std::vector<double>{99}) << "left as it was: " << refusal.text;
    EXPECT_EQ(ohms, std::vector<double>{98}) << "left as it was: " << refusal.text;
  }
}

}  // namespace
