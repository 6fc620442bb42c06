/*
 * Turns the program's arguments into a CommandLine and supplies the texts for help, version and
 * misuse. One option table drives the parse, the help listing and ProgramOptions, so the three
 * cannot drift apart. The parse settles its questions in a fixed order: an option that answers by
 * itself, then a parse error, then stray operands, then the values of the program's own options.
 * Nothing here prints or reads the environment: the caller acts on the result and hands
 * MouseWanted the value of LUNTAR_MOUSE.
 */
#include "shell/command_line.h"

#include <array>
#include <cctype>
#include <vector>

#include "luntar/version.h"
#include "process/argument_quoting.h"
#include "process/command_options.h"

namespace luntar::shell {

namespace {

// Ends with the "Options:" heading because UsageText appends the option lines straight after it.
constexpr std::string_view Usage =
    "Usage: luntar [OPTION]...\n"
    "       luntar --help | --version\n"
    "\n"
    "A full-screen program that shows the weekday and the Roman date (Julian up\n"
    "to AD 1582, Gregorian from AD 1583) of the eight annual Holy Days of the\n"
    "fixed Hebrew calendar for any year from 3761 BC to AD 9999, and prints them\n"
    "for a range of years. It needs a terminal of at least 80 x 25.\n"
    "\n"
    "Options > Print prints to DEST, else to the printer that LUNTAR_PRINTER\n"
    "names, else to /dev/lp0 when there is one, else to the default CUPS printer\n"
    "(and without that to /dev/lp0 all the same). DEST is one of:\n"
    "  PATH        a device or a file, in ESC/P printer codes; a file is appended to\n"
    "  cups:       the default CUPS printer, as a job in the form it takes\n"
    "  cups:QUEUE  the CUPS printer QUEUE\n"
    "  pdf:FILE    a PDF file, replaced by each listing\n"
    "The PDF pages are on the paper that LUNTAR_PAPER names (one that paperconf -a\n"
    "lists), else on the CUPS printer's, else on the machine's (PAPERSIZE or\n"
    "/etc/papersize), else on US Letter.\n"
    "\n"
    "Keys: the arrows, Enter and the highlighted letters choose in the menu, Esc\n"
    "goes back, F1 shows how to use the program. The mouse works too: a click\n"
    "chooses a menu item, a key hint such as <ESC> or <PgDn> is that key, a\n"
    "click outside a window is Esc, and the wheel turns the pages of a screen.\n"
    "While the program has the mouse, hold Shift and drag to select text.\n"
    "\n"
    "With a place, the Holy Days show the time each one begins there: sunset on\n"
    "the evening before, to the minute, on the clock of the place's time zone\n"
    "(when the sun's upper limb touches a sea-level horizon with standard\n"
    "refraction, 90 degrees 50' from the zenith; within half a minute of full\n"
    "theories over AD 1900 to 2100). For example: luntar --place Asia/Jerusalem\n"
    "PLACE is a zone of the tz database (Europe/Berlin), standing at its city in\n"
    "zone.tab; LAT,LON,ZONE in decimal degrees, north and east positive\n"
    "(69.65,18.96,Europe/Oslo); or local, the machine's own zone. LUNTAR_PLACE\n"
    "gives one too; --place wins.\n"
    "\n"
    "Options:\n";

// Names stand without their dashes. A new entry also needs its own branch in ParseCommandLine,
// whose final else takes any name it has not tested for as the printer.
constexpr std::array<process::OptionSpec, 3> OwnOptions = {{
    {"printer", '\0', "DEST", "print the listings to DEST"},
    {"place", '\0', "PLACE", "show when each Holy Day begins at PLACE"},
    {"no-mouse", '\0', {}, "leave the mouse to the terminal (so does LUNTAR_MOUSE=0)"},
}};
constexpr auto Options = process::WithCommonOptions(OwnOptions);

}  // namespace

std::string MisuseText(std::string_view what) {
  return std::string(ProgramName) + ": " + std::string(what) + "\nTry 'luntar --help'.\n";
}

CommandLine ParseCommandLine(std::span<const char* const> arguments) {
  const auto misuse = [](std::string_view what) {
    return CommandLine{CommandLineAction::UsageError, MisuseText(what), {}, {}};
  };
  const std::vector<std::string_view> words(arguments.begin(), arguments.end());
  const process::ParsedOptions parsed = process::ParseOptions(words, Options);
  CommandLine line;
  // Tested before the error and the operands, so --help beside a stray word still shows the help
  // instead of a complaint about the word.
  if (const process::OptionSpec* answer = process::AnsweringOption(parsed)) {
    line.action = answer->Is(process::HelpOption) ? CommandLineAction::ShowHelp
                                                  : CommandLineAction::ShowVersion;
    return line;
  }
  if (parsed.error) return misuse(parsed.error->message);
  if (!parsed.operands.empty()) {
    return misuse("unexpected argument " + process::QuotedArgument(parsed.operands.front()) +
                  " (luntar takes only options)");
  }
  for (const process::GivenOption& given : parsed.options) {
    if (given.spec->name == "no-mouse") {
      line.mouse = false;
    } else if (given.spec->name == "place") {
      // Read from the system's zone files at start-up (main.cpp).
      if (line.place && *line.place != given.value) {
        // Repeating the same place is accepted; only a differing one is refused. The texts are
        // compared as typed, so two spellings of one place count as two.
        return misuse("two places given, " + process::QuotedArgument(*line.place) + " and " +
                      process::QuotedArgument(given.value) + " (give only one)");
      }
      line.place = std::string(given.value);
    } else if (line.printer && *line.printer != given.value) {
      // Reached for the printer option alone, under the same rule as places: the same DEST twice
      // passes, two different ones do not.
      return misuse("two printers given, " + process::QuotedArgument(*line.printer) + " and " +
                    process::QuotedArgument(given.value) + " (give only one)");
    } else {
      line.printer = std::string(given.value);
    }
  }
  return line;
}

std::span<const process::OptionSpec> ProgramOptions() { return Options; }

bool MouseWanted(const CommandLine& commandLine, const char* luntarMouse) {
  if (!commandLine.mouse) return false;
  // An unset variable leaves the mouse on.
  if (luntarMouse == nullptr) return true;
  std::string value(luntarMouse);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Only these four words turn the mouse off, in any mix of case: "OFF" becomes "off" and gives
  // false, while "1" gives true.
  return value != "0" && value != "off" && value != "no" && value != "false";
}

std::string UsageText() {
  return std::string(Usage) + process::OptionLines(Options) + "\n" +
         std::string(process::AbbreviationNote);
}

// The luntar:: prefix is needed: without it the name would find this function, which takes no
// argument.
std::string VersionText() { return luntar::VersionText(ProgramName); }

}  // namespace luntar::shell
