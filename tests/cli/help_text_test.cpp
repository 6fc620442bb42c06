// The texts of --help and --version.

#include "cli/help_text.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/arguments.h"
#include "cli/output_formats.h"
#include "process/command_options.h"

namespace luntar::cli {
namespace {

TEST(HelpText, ShowsEveryOptionAndFormatWithAnExampleEach) {
  const std::string help = HelpText();
  EXPECT_TRUE(help.starts_with("Usage: luntar-dates [OPTION]... [FIRST [LAST]]\n")) << help;
  for (const process::OptionSpec& option : DatesOptions()) {
    // What follows the name is part of the search: "=" for an option with a value, two blanks for
    // one without. This proves the form shown and keeps a name from matching as the mere start of
    // a longer one.
    EXPECT_NE(help.find("--" + std::string(option.name) + (option.TakesValue() ? "=" : "  ")),
              std::string::npos)
        << option.name;
  }
  // --format has no short letter; its six blanks fill the width of "  -o, " so that the long names
  // line up.
  for (const char* option : {"  -o, --output=FILE  ", "  -h, --help  ", "  -V, --version  ",
                             "\n      --format=FORMAT  "}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find(process::AbbreviationNote), std::string::npos);
  for (const OutputFormatInfo& format : OutputFormats) {
    // The line break and two blanks tie the name to the start of a line, so a mention within a
    // sentence does not count.
    EXPECT_NE(help.find("\n  " + std::string(format.name) + " "), std::string::npos) << format.name;
  }
  for (const char* example : {"  luntar-dates 1989 ", "  luntar-dates --csv ",
                              "  luntar-dates --format json ", "  luntar-dates --format ics "}) {
    EXPECT_NE(help.find(example), std::string::npos) << example;
  }
  for (const char* yearForm : {"1989", "1989AD", "500BC", "-500"}) {
    EXPECT_NE(help.find(yearForm), std::string::npos) << yearForm;
  }
  EXPECT_NE(help.find("\nReport bugs "), std::string::npos);
}

// GNU layout: lines fit 80 columns, and none ends in a blank.
TEST(HelpText, LinesFitAnEightyColumnTerminal) {
  const std::string help = HelpText();
  std::size_t start = 0;
  for (std::size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', start)) {
    const std::string line = help.substr(start, end - start);
    // The line is cut out without its newline, and 79 leaves the last of the 80 columns free.
    EXPECT_LE(line.size(), 79U) << line;
    EXPECT_FALSE(line.ends_with(' ')) << line;
    start = end + 1;
  }
}

TEST(VersionText, GivesTheVersionTheCopyrightAndTheLicence) {
  const std::string version = VersionText();
  EXPECT_TRUE(version.starts_with(VersionLine())) << version;
  // The leading line breaks, here and for the licence, require each text to begin a line of its
  // own.
  EXPECT_NE(version.find("\nCopyright (c) 2026 The Luntar 1 developers\n"), std::string::npos);
  EXPECT_NE(version.find("\nLicense MIT"), std::string::npos);
}

}  // namespace
}  // namespace luntar::cli
