// The manual's synopses and column lists, and the template's mistakes. The expected roff is
// that of the manual as it was written by hand before the build wrote these parts.
#include "shell/help_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text lines of written roff joined by blanks, its request lines (.nh, .ad) left out.
std::string TextLines(const std::string& roff) {
  std::string text;
  std::size_t at = 0;
  while (at < roff.size()) {
    std::size_t end = roff.find('\n', at);
    if (end == std::string::npos) end = roff.size();
    const std::string line = roff.substr(at, end - at);
    if (!line.starts_with(".nh") && !line.starts_with(".ad") && !line.starts_with(".hy"))
      text.append(text.empty() ? "" : " ").append(line);
    at = end + 1;
  }
  return text;
}

std::string Manual(const std::string& source) {
  std::string page, problem;
  EXPECT_TRUE(WriteManual(source, &page, &problem)) << problem;
  return page;
}

TEST(HelpFiles, SynopsesAreTheHandWrittenOnes) {
  struct Case {
    const char* command;
    const char* roff;  // the synopsis, or a part of it
  };
  const Case cases[] = {
      {"survey",
       R"(\fBsoilohms survey\fP {\fB\-\-spacing\fP\ \fIA\fP \fB\-\-resistance\fP\ \fIR\fP | )"
       R"(\fB\-\-readings\fP\ \fIFILE\fP} [\fB\-\-pin\-depth\fP\ \fIB\fP] )"
       R"([\fB\-\-residuals\fP] [\fB\-\-plot\fP\ \fIFILE\fP|\-])"},
      {"fall-of-potential",
       R"(\fBsoilohms fall\-of\-potential\fP \fB\-\-current\-distance\fP\ \fIC\fP )"
       R"({\fB\-\-distance\fP\ \fIP\fP \fB\-\-resistance\fP\ \fIR\fP | )"
       R"(\fB\-\-readings\fP\ \fIFILE\fP} [\fB\-\-plot\fP\ \fIFILE\fP|\-])"},
      // A quoted value keeps its blank unbroken.
      {"grid", R"({\fB\-\-length\fP\ \fIX\fP \fB\-\-width\fP\ \fIY\fP | )"
               R"(\fB\-\-outline\fP\ \fI'x,y\ ...'\fP})"},
      // The names of the methods, in bold.
      {"plate", R"([\fB\-\-method\fP\ \fBscreen\fP|\fBdisk\fP])"},
      {"terrains", R"(\fBsoilohms terrains\fP)"},
  };
  for (const Case& each : cases) {
    const std::string synopsis = TextLines(Manual(std::string("@SYNOPSIS ") + each.command + "@"));
    EXPECT_NE(synopsis.find(each.roff), std::string::npos) << each.command << "\n" << synopsis;
  }
  // The options every command or every sweep takes are left to OPTIONS.
  const std::string rods = Manual("@SYNOPSIS rods@");
  EXPECT_EQ(rods.find("format"), std::string::npos);
  EXPECT_EQ(rods.find("units"), std::string::npos);
  EXPECT_EQ(rods.find("plot"), std::string::npos);
}

TEST(HelpFiles, ColumnsAreTheHandWrittenOnes) {
  EXPECT_EQ(
      Manual("@COLUMNS rods@"),
      "Columns:\n"
      R"(.BR \%resistivity_ohm_m ", " \%length_m ", " \%diameter_mm ", " \%spacing_m ;)"
      "\nresults\n"
      R"(.BR \%one_rod_ohm ", " \%two_rods_ohm ", " \%three_rods_ohm ", " \%four_rods_ohm .)"
      "\nWith\n"
      R"(.BR \-\-target :)"
      "\n"
      R"(.BR \%resistivity_ohm_m ", " \%length_m ", " \%diameter_mm ", " \%spacing_m ", " \%target_ohm ;)"
      "\nresults\n"
      R"(.BR rods ", " \%resistance_ohm ", " \%fewer_ohm .)");
  EXPECT_EQ(Manual("@COLUMNS one-rod@"),
            "Columns:\n"
            R"(.BR \%length_m ", " \%diameter_mm ", " \%resistance_ohm ;)"
            "\nresult\n"
            R"(.BR \%resistivity_ohm_m .)");
}

TEST(HelpFiles, ATemplateNamingWhatNoTableHasIsRefused) {
  struct Case {
    bool manual;
    const char* source;
    const char* problem;
  };
  const Case cases[] = {
      {true, "x @SYNOPSIS no-such-command@ y", "nothing to write for @SYNOPSIS no-such-command@"},
      {true, "@COLUMNS survey@", "nothing to write for @COLUMNS survey@"},  // not a calculator
      {true, "@OPTIONS_IN furlongs@", "nothing to write for @OPTIONS_IN furlongs@"},
      {true, "mail me @ home", "an @ without its closing @"},
      {false, "@SYNOPSIS rods@", "nothing to write for @SYNOPSIS rods@"},
      {false, "_x=\"@COMMAND@\"", "nothing to write for @COMMAND@"},
  };
  for (const Case& each : cases) {
    std::string text, problem;
    const bool written = each.manual ? WriteManual(each.source, &text, &problem)
                                     : WriteCompletion(each.source, &text, &problem);
    EXPECT_FALSE(written) << each.source;
    EXPECT_EQ(problem, each.problem) << each.source;
  }
}

TEST(HelpFiles, TheCompletionsTablesHaveALineForEachCommandThatHasOne) {
  std::string script, problem;
  ASSERT_TRUE(WriteCompletion("@RESULTS@|@FLAGS@|@OPTION_WORDS@", &script, &problem)) << problem;
  EXPECT_NE(script.find("rods       one_rod_ohm two_rods_ohm three_rods_ohm four_rods_ohm\n"),
            std::string::npos)
      << script;
  EXPECT_NE(script.find("plate:--method    screen disk\n"), std::string::npos) << script;
  EXPECT_NE(script.find("grid:--target     safe"), std::string::npos) << script;
  // Commands without a sweep have no line of results.
  EXPECT_EQ(script.find("survey"), std::string::npos) << script;
}

}  // namespace
