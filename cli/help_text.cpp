/*
 * Builds the texts for --help and --version as whole strings and hands them back to the caller.
 * The help is fixed passages joined to lines generated from the option specs and the OutputFormats
 * table, so an entry added to either appears without an edit here. The prose and examples in the
 * fixed passages are derived from nothing and have to be kept in step with the program by hand.
 */
#include "cli/help_text.h"

#include <string_view>

#include "cli/arguments.h"
#include "cli/output_formats.h"
#include "luntar/version.h"
#include "process/command_options.h"

namespace luntar::cli {
namespace {

// Ends with an empty line because HelpText puts the generated option lines directly after it.
constexpr std::string_view HelpHead =
    "Usage: luntar-dates [OPTION]... [FIRST [LAST]]\n"
    "Print the weekday and the Roman date (Julian up to AD 1582, Gregorian from\n"
    "AD 1583) of the eight annual Holy Days of the fixed Hebrew calendar, for\n"
    "each year from FIRST to LAST. LAST defaults to FIRST; without a year, the\n"
    "current year.\n"
    "\n";

constexpr std::string_view FormatsHead =
    "\n"
    "FORMAT is one of:\n";

// Column of the format summaries, after "  " and the longest name.
constexpr std::size_t FormatSummaryColumn = 9;

// Restates facts that are defined elsewhere, such as the year limits of DatesRequest and the
// column names in CsvTimeColumns, so a change there needs one here too.
constexpr std::string_view HelpTail =
    "\n"
    "CSV and JSON give each Holy Day its date in ISO 8601 form (BC years\n"
    "numbered as astronomers do: 1 BC is 0000, 500 BC is -0499), the same day\n"
    "in the proleptic Gregorian calendar, and its Hebrew date.\n"
    "\n"
    "A year is written 1989, 1989AD, 500BC or -500 (a negative year is BC, never\n"
    "an option), from 3761 BC to AD 9999. There is no year 0: AD 1 follows 1 BC.\n"
    "\n"
    "PLACE is a zone of the tz database (Asia/Jerusalem), standing at its city in\n"
    "zone.tab; LAT,LON,ZONE in decimal degrees, north and east positive\n"
    "(69.6492,18.9553,Europe/Oslo); or local, the machine's own zone. A Holy Day\n"
    "begins at sunset on the evening before its date and ends at sunset on the\n"
    "date: when the sun's upper limb touches a sea-level horizon with standard\n"
    "refraction (90 degrees 50' from the zenith), to the minute, on the zone's\n"
    "clock; within half a minute of full theories over AD 1900 to 2100. csv\n"
    "gains the columns begins,ends, json those keys and the place, plain the\n"
    "begin times, and ics events from sunset to sunset; where the sun does not\n"
    "set, there is no time (--:--, empty, null, an all-day event).\n"
    "\n"
    "Examples:\n"
    "  luntar-dates                     this year's Holy Days\n"
    "  luntar-dates 1989                the Holy Days of AD 1989\n"
    "  luntar-dates --csv 2020 2029     ten years for a spreadsheet\n"
    "  luntar-dates --format json 500BC 1BC\n"
    "                                   five hundred years BC as JSON\n"
    "  luntar-dates --format ics 2025 2035 > holy-days.ics\n"
    "                                   eleven years for a calendar app\n"
    "  luntar-dates --format pdf --output holy-days.pdf 2001 2100\n"
    "                                   a century to print, on this machine's\n"
    "                                   paper (LUNTAR_PAPER=a4 for A4)\n"
    "  luntar-dates --place America/Chicago --format ics > holy-days.ics\n"
    "                                   this year's, from sunset to sunset\n"
    "  luntar-dates --place local --next\n"
    "                                   the Holy Day now, or the next one\n"
    "\n"
    "Exit status: 0 if the dates were written, 1 if the output could not be\n"
    "written, 2 if the arguments were wrong, 141 if the reader went away.\n"
    "\n"
    "Report bugs on the issue tracker of the Luntar 1 project.\n";

}  // namespace

// The fixed passages carry the empty lines around the format list, so reordering the parts means
// moving those line breaks as well.
std::string HelpText() {
  std::string text(HelpHead);
  text.append(process::OptionLines(DatesOptions()));
  text.push_back('\n');
  text.append(process::AbbreviationNote);
  text.append(FormatsHead);
  for (const OutputFormatInfo& format : OutputFormats) {
    text.append("  ").append(format.name);
    // Pads up to the summary column, counting the two leading blanks: a four-letter name such as
    // json gets 9 - 2 - 4 = 3 spaces. A name must stay under 7 characters to keep a gap; beyond 7
    // the unsigned subtraction wraps and append throws.
    text.append(FormatSummaryColumn - 2 - format.name.size(), ' ');
    text.append(format.summary).push_back('\n');
  }
  text.append(HelpTail);
  return text;
}

// The qualification is required: inside this namespace the plain name finds this function, which
// takes no argument and hides the outer one.
std::string VersionText() { return luntar::VersionText(ToolName); }

}  // namespace luntar::cli
