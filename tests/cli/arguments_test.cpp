/*
 * Checks how a command line becomes one of four results: a request for dates, for help or for the
 * version, or an error with its message. Tables of cases run through one parameterized test, which
 * compares the whole result with one put together by small helpers, so the wording of messages is
 * pinned too. The current year is passed in as a number, which keeps the cases independent of the
 * day they run. PrintTo stays outside the unnamed namespace because googletest finds it by
 * argument-dependent lookup in luntar::cli.
 */
#include "cli/arguments.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar/pipeline.h"
#include "tests/support/case_name.h"

namespace luntar::cli {

// Readable failure output for the parse results.
void PrintTo(const ParsedArguments& parsed, std::ostream* out) {
  // get_if gives null when the result holds another alternative, so the chain moves on to the next
  // kind. The last branch can use std::get without a test, since only the error is left by then.
  if (const auto* request = std::get_if<DatesRequest>(&parsed)) {
    *out << InfoOf(request->format).name << " " << request->firstYear << ".." << request->lastYear;
    // Without a file name the listing goes to standard output, and nothing is added to the text.
    if (request->output) *out << " to " << *request->output;
  } else if (std::holds_alternative<HelpRequest>(parsed)) {
    *out << "help";
  } else if (std::holds_alternative<VersionRequest>(parsed)) {
    *out << "version";
  } else {
    *out << "error: " << std::get<ArgumentError>(parsed).message;
  }
}

namespace {

// One command line, without the program name, and the result it has to give. The arguments are
// views that own no text; string literals suit them because they last as long as the process.
struct ArgumentCase {
  const char* name;
  std::vector<std::string_view> arguments;
  ParsedArguments expected;
};

// Expects the plain format, which is also what a command line gets when it names no format. Years
// are signed, with BC negative: "500BC" and "-500" both give -500. A single year fills both ends
// of the range, so "1989" gives 1989 to 1989.
ParsedArguments Plain(std::int16_t first, std::int16_t last) {
  // The output member is left out and so stays empty, which stands for standard output. "--output
  // -" has to give this same empty value, while "./-" is kept as the name of a file.
  return DatesRequest{OutputFormat::Plain, first, last};
}
// Expects CSV, whether it was asked for by --csv or by --format csv. Both together agree, and so
// does a repeated --csv; only two different formats are an error.
ParsedArguments Csv(std::int16_t first, std::int16_t last) {
  return DatesRequest{OutputFormat::Csv, first, last};
}
// Expects JSON, which accepts BC years back to -3761.
ParsedArguments Json(std::int16_t first, std::int16_t last) {
  return DatesRequest{OutputFormat::Json, first, last};
}
// Expects iCalendar, whose first year cannot lie before AD 1. The parser refuses "5BC" with this
// format even though the last year, 5, would do.
ParsedArguments Ics(std::int16_t first, std::int16_t last) {
  return DatesRequest{OutputFormat::Ics, first, last};
}
// Unlike the other helpers this one takes a file name, for the many cases that combine --output
// with PDF. The option itself works with other formats as well, and those cases spell out their
// DatesRequest.
ParsedArguments Pdf(std::int16_t first, std::int16_t last, std::optional<std::string> output = {}) {
  return DatesRequest{OutputFormat::Pdf, first, last, std::move(output)};
}
// Messages are compared in full, so a change of wording in the parser has to be made here too.
// Conflicting values are named in the order given: "--format ics" followed by "--fo=plain" reports
// "ics and plain".
ParsedArguments Error(std::string message) { return ArgumentError{std::move(message)}; }

// Follows the argument in quotes, hence the leading blank. The quoted text is made fit for one
// line first: a line feed becomes \x0a and a lone byte 9b becomes \x9b, while valid UTF-8 stays.
// Of an argument of 41 characters the first 40 are shown, then three dots.
const std::string NotAYearHint = " is not a year (write it as 1989, 1989AD, 500BC or -500)";
// Ends the message for a third year. This hint and the next have no leading blank, so the text
// before them has to bring one.
const std::string UsageHint = "(usage: luntar-dates [OPTION]... [FIRST [LAST]])";
// Serves both an unknown format name and a missing one. Names have to match in case, so "CSV" is
// unknown. The word after --format is taken as its value even if it is "--".
const std::string FormatHint = "(write --format plain, csv, json, ics or pdf)";

// The year of the clock in these cases, which is what a command line
// without a year asks for.
constexpr std::int32_t ClockYear = 2026;

// Takes the text as typed and the number it stands for, since the message quotes the first and the
// reason depends on the second. The number is 32 bits wide because -1'000'000 does not fit the 16
// bits of a request's years. That value is used for BC numbers of twenty digits, which have to
// give the same reason as any year far before the range.
std::string OutOfRange(std::string_view text, std::int32_t year) {
  // The reason comes from the calendar code, so these cases follow its wording; the YearZero case
  // writes the message out in full and pins it. The view is copied into a string first because a
  // literal and a string_view cannot be joined with +.
  return "year '" + std::string(text) +
         "' is out of range: " + std::string(calendar::UnsupportedYearReason(year));
}

class ParseArgumentsTest : public testing::TestWithParam<ArgumentCase> {};

// The cases fix an order of precedence. Help and version win over mistakes elsewhere on the line,
// even an unknown option before them, and between the two the first one counts: -hV gives help,
// -Vh the version. After "--" nothing is an option any more, so "--help" there is a bad year. A
// dash with digits, as in "-5", is a year even without "--".
TEST_P(ParseArgumentsTest, GivesTheRequestOrTheMessage) {
  // The clock's year matters only to command lines without a year, such as "--csv" alone, which
  // expect 2026 at both ends.
  EXPECT_EQ(ParseArguments(GetParam().arguments, ClockYear), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ValidForms, ParseArgumentsTest,
    testing::Values(
        ArgumentCase{"PlainNumberIsAd", {"1989"}, Plain(1989, 1989)},
        ArgumentCase{"AdSuffix", {"1989AD"}, Plain(1989, 1989)},
        ArgumentCase{"LowerCaseEra", {"1989ad"}, Plain(1989, 1989)},
        ArgumentCase{"BcSuffix", {"500BC"}, Plain(-500, -500)},
        ArgumentCase{"MixedCaseEra", {"500bC"}, Plain(-500, -500)},
        ArgumentCase{"MinusMeansBc", {"-500"}, Plain(-500, -500)},
        ArgumentCase{"LeadingZeros", {"0500BC"}, Plain(-500, -500)},
        ArgumentCase{"Range", {"1989", "2000"}, Plain(1989, 2000)},
        ArgumentCase{"RangeAcrossTheEras", {"1BC", "1AD"}, Plain(-1, 1)},
        ArgumentCase{"SameYearTwice", {"2000", "2000AD"}, Plain(2000, 2000)},
        ArgumentCase{"WholeSupportedRange", {"3761BC", "9999"}, Plain(-3761, 9999)},
        ArgumentCase{"CsvFirst", {"--csv", "1989"}, Csv(1989, 1989)},
        ArgumentCase{"CsvAfterTheYears", {"-5", "5", "--csv"}, Csv(-5, 5)},
        ArgumentCase{"DoubleDashEndsOptions", {"--", "-5"}, Plain(-5, -5)},
        ArgumentCase{"CsvTwiceIsStillCsv", {"--csv", "1989", "--csv"}, Csv(1989, 1989)},
        ArgumentCase{"NoYearIsTheClocksYear", {}, Plain(ClockYear, ClockYear)},
        ArgumentCase{"CsvAloneIsTheClocksYear", {"--csv"}, Csv(ClockYear, ClockYear)},
        ArgumentCase{"FormatWithItsValueApart", {"--format", "json", "1989"}, Json(1989, 1989)},
        ArgumentCase{"FormatWithItsValueJoined", {"--format=ics", "1989"}, Ics(1989, 1989)},
        ArgumentCase{"FormatAfterTheYears", {"1", "2", "--format", "plain"}, Plain(1, 2)},
        ArgumentCase{"FormatCsvAndCsvAgree", {"--format=csv", "--csv"}, Csv(ClockYear, ClockYear)},
        ArgumentCase{"SameFormatTwice", {"--format=json", "--format", "json"},
                     Json(ClockYear, ClockYear)},
        ArgumentCase{"IcsFromAd1", {"--format", "ics", "1", "9999"}, Ics(1, 9999)},
        ArgumentCase{"JsonTakesBcYears", {"--format", "json", "3761BC"}, Json(-3761, -3761)},
        ArgumentCase{"Help", {"--help"}, HelpRequest{}},
        ArgumentCase{"ShortHelp", {"-h"}, HelpRequest{}},
        ArgumentCase{"HelpWinsOverYears", {"1989", "x", "--help"}, HelpRequest{}},
        ArgumentCase{"Version", {"--version"}, VersionRequest{}},
        ArgumentCase{"ShortVersion", {"-V", "1989"}, VersionRequest{}},
        ArgumentCase{"PdfTakesBcYears", {"--format", "pdf", "3761BC", "4015"}, Pdf(-3761, 4015)},
        ArgumentCase{"Output", {"--format=pdf", "--output", "holy.pdf", "-2", "2"},
                     Pdf(-2, 2, "holy.pdf")},
        ArgumentCase{"OutputWithEquals", {"1989", "--output=-x.pdf", "--format", "pdf"},
                     Pdf(1989, 1989, "-x.pdf")},
        ArgumentCase{"OutputTwiceTheSame", {"--output", "a", "--output=a", "--format=pdf", "5"},
                     Pdf(5, 5, "a")},
        ArgumentCase{"OutputOfAnyFormat", {"--output", "holy.csv", "--csv", "1989"},
                     DatesRequest{OutputFormat::Csv, 1989, 1989, "holy.csv"}},
        ArgumentCase{"OutputOfTheCurrentYear", {"--output", "now.txt"},
                     DatesRequest{OutputFormat::Plain, static_cast<std::int16_t>(ClockYear),
                                  static_cast<std::int16_t>(ClockYear), "now.txt"}},
        ArgumentCase{"OutputDashIsStandardOutput", {"--output", "-", "--csv", "1989"}, Csv(1989, 1989)},
        ArgumentCase{"OutputDashJoined", {"--output=-", "--format=pdf", "1"}, Pdf(1, 1)},
        ArgumentCase{"OutputDotSlashDashIsAFile", {"--output", "./-", "--format=pdf", "1"},
                     Pdf(1, 1, "./-")},
        ArgumentCase{"ShortOutputApart", {"-o", "holy.pdf", "--format=pdf", "1"},
                     Pdf(1, 1, "holy.pdf")},
        ArgumentCase{"ShortOutputJoined", {"-oholy.pdf", "--format=pdf", "1"},
                     Pdf(1, 1, "holy.pdf")},
        ArgumentCase{"ShortOutputDash", {"-o-", "--format=pdf", "1"}, Pdf(1, 1)},
        ArgumentCase{"FormatAbbreviated", {"--form=csv", "1989"}, Csv(1989, 1989)},
        ArgumentCase{"FormatAbbreviatedApart", {"--f", "json", "1989"}, Json(1989, 1989)},
        ArgumentCase{"OutputAbbreviated", {"--out", "x", "--fo=pdf", "5"}, Pdf(5, 5, "x")},
        ArgumentCase{"CsvAbbreviated", {"--c", "1989"}, Csv(1989, 1989)},
        ArgumentCase{"HelpAbbreviated", {"--he"}, HelpRequest{}},
        ArgumentCase{"VersionAbbreviated", {"--v"}, VersionRequest{}},
        ArgumentCase{"HelpAndVersionBundled", {"-hV"}, HelpRequest{}},
        ArgumentCase{"VersionAndHelpBundled", {"-Vh"}, VersionRequest{}},
        ArgumentCase{"HelpWinsOverAnUnknownOption", {"--bogus", "--help"}, HelpRequest{}},
        ArgumentCase{"HelpWinsOverABadFormat", {"--format", "xml", "-h"}, HelpRequest{}},
        ArgumentCase{"VersionWinsOverAMissingValue", {"-V", "--output"}, VersionRequest{}},
        ArgumentCase{"VersionWinsOverTwoFormats", {"--csv", "--format=json", "--version"},
                     VersionRequest{}},
        ArgumentCase{"HelpAfterTheDoubleDashIsAYear", {"1989", "--", "--help"},
                     Error("'--help'" + NotAYearHint)}),
    test_support::CaseName{});
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Errors, ParseArgumentsTest,
    testing::Values(
        ArgumentCase{"UnknownFormat",
                     {"--format", "xml", "1989"},
                     Error("unknown format 'xml' " + FormatHint)},
        ArgumentCase{"OutputWithoutAFile", {"1989", "--output"},
                     Error("option --output needs a value (the name of the file to write)")},
        ArgumentCase{"ShortOutputWithoutAFile", {"1989", "-o"},
                     Error("option -o needs a value (the name of the file to write)")},
        ArgumentCase{"EmptyOutput", {"--output=", "1989"},
                     Error("option '--output=' needs a value (the name of the file to write)")},
        ArgumentCase{"TwoOutputs", {"--output", "a", "--output", "b", "1989"},
                     Error("two outputs given, 'a' and 'b' (give only one)")},
        ArgumentCase{"FormatNamesAreCaseSensitive",
                     {"--format=CSV"},
                     Error("unknown format 'CSV' " + FormatHint)},
        ArgumentCase{"EmptyFormat", {"--format="}, Error("unknown format '' " + FormatHint)},
        ArgumentCase{"DoubleDashAsTheFormatValue",
                     {"--format", "--", "1989"},
                     Error("unknown format '--' " + FormatHint)},
        ArgumentCase{"FormatWithoutItsValue",
                     {"1989", "--format"},
                     Error("option --format needs a value " + FormatHint)},
        ArgumentCase{"AbbreviatedFormatWithoutItsValue",
                     {"--form"},
                     Error("option --format needs a value " + FormatHint)},
        ArgumentCase{"TwoFormats",
                     {"--csv", "--format=json"},
                     Error("two formats given, csv and json (give only one)")},
        ArgumentCase{"TwoFormatsApart",
                     {"--format", "csv", "--format", "json"},
                     Error("two formats given, csv and json (give only one)")},
        ArgumentCase{"TwoFormatsAbbreviated",
                     {"--format", "ics", "1989", "--fo=plain"},
                     Error("two formats given, ics and plain (give only one)")},
        ArgumentCase{"IcsRefusesBcYears",
                     {"--format=ics", "5BC", "5"},
                     Error("year '5BC' is out of range for --format ics: iCalendar dates begin at "
                           "AD 1 (--format csv or json hold BC years)")},
        ArgumentCase{"UnknownShortInABundle",
                     {"-ox", "-qx"},
                     Error("unknown option '-q' in '-qx' (see luntar-dates --help)")},
        ArgumentCase{"ValueOnAnOptionWithoutOne",
                     {"--csv=yes"},
                     Error("option --csv takes no value ('--csv=yes')")},
        ArgumentCase{"ThreeYears",
                     {"1", "2", "3"},
                     Error("too many years: '3' after FIRST and LAST " + UsageHint)},
        ArgumentCase{"UnknownLongOption",
                     {"--cvs", "1989"},
                     Error("unknown option '--cvs' (see luntar-dates --help)")},
        ArgumentCase{"UnknownShortOption",
                     {"1989", "-x"},
                     Error("unknown option '-x' (see luntar-dates --help)")},
        ArgumentCase{"OptionsAreCaseSensitive",
                     {"--CSV", "1989"},
                     Error("unknown option '--CSV' (see luntar-dates --help)")},
        ArgumentCase{"LetterInside", {"19x9"}, Error("'19x9'" + NotAYearHint)},
        ArgumentCase{"BlankInside", {"1989 AD"}, Error("'1989 AD'" + NotAYearHint)},
        ArgumentCase{"EraAlone", {"AD"}, Error("'AD'" + NotAYearHint)},
        ArgumentCase{"HalfAnEra", {"1989A"}, Error("'1989A'" + NotAYearHint)},
        ArgumentCase{"SignAndEra", {"-500BC"}, Error("'-500BC'" + NotAYearHint)},
        ArgumentCase{"PlusSign", {"+5"}, Error("'+5'" + NotAYearHint)},
        ArgumentCase{"EmptyArgument", {""}, Error("''" + NotAYearHint)},
        ArgumentCase{"DashAlone", {"-"}, Error("'-'" + NotAYearHint)},
        ArgumentCase{"OptionAfterDoubleDash", {"--", "--csv"}, Error("'--csv'" + NotAYearHint)},
        ArgumentCase{"BadLastYear", {"1989", "2000x"}, Error("'2000x'" + NotAYearHint)},
        ArgumentCase{"ControlCharactersStayOnOneLine",
                     {"19\n89"},
                     Error("'19\\x0a89'" + NotAYearHint)},
        // A bare 8-bit CSI would start a control sequence on some terminals.
        ArgumentCase{"EightBitBytesAreEscaped", {"\x9b" "31m"}, Error("'\\x9b31m'" + NotAYearHint)},
        ArgumentCase{"Utf8TextStays", {"1989\xc3\xa9"}, Error("'1989\xc3\xa9'" + NotAYearHint)},
        ArgumentCase{"LongArgumentIsCut",
                     {"1111111111222222222233333333334444444444x"},
                     Error("'1111111111222222222233333333334444444444...'" + NotAYearHint)},
        ArgumentCase{"YearZero",
                     {"0"},
                     Error("year '0' is out of range: no year 0: AD 1 follows 1 BC")},
        ArgumentCase{"YearZeroBc", {"0bc"}, Error(OutOfRange("0bc", 0))},
        ArgumentCase{"MinusZero", {"-0"}, Error(OutOfRange("-0", 0))},
        ArgumentCase{"BeforeTheBenchmark", {"3762BC"}, Error(OutOfRange("3762BC", -3762))},
        ArgumentCase{"AfterAd9999", {"1", "10000"}, Error(OutOfRange("10000", 10000))},
        ArgumentCase{"HugeBcNumber",
                     {"99999999999999999999BC"},
                     Error(OutOfRange("99999999999999999999BC", -1'000'000))},
        ArgumentCase{"HugeNegativeNumber",
                     {"-99999999999999999999"},
                     Error(OutOfRange("-99999999999999999999", -1'000'000))},
        ArgumentCase{"LastBeforeFirst",
                     {"1989", "500BC"},
                     Error("the last year '500BC' lies before the first year '1989'")}),
    test_support::CaseName{});
// clang-format on

TEST(ParseArguments, SkipsTheProgramNameOfArgv) {
  // Laid out as main receives it, with a null pointer after the last argument that the count of 4
  // leaves out.
  const char* argv[] = {"luntar-dates", "--csv", "500BC", "1989", nullptr};
  EXPECT_EQ(ParseArguments(4, argv, ClockYear), Csv(-500, 1989));
  // A count of 1 leaves just the program name, so the rest of the array must not be read and the
  // clock's year applies.
  EXPECT_EQ(ParseArguments(1, argv, ClockYear), Plain(ClockYear, ClockYear));
  // A process can be started without even a program name. The parser must then not touch argv, and
  // must not take one from a count of zero.
  EXPECT_EQ(ParseArguments(0, nullptr, ClockYear), Plain(ClockYear, ClockYear));
}

TEST(ParseArguments, AClockOutsideTheCalendarIsRefusedAsAYearWouldBe) {
  // No year was typed, so the message quotes the clock's number as though it had been: '10000'.
  EXPECT_EQ(ParseArguments(std::vector<std::string_view>{}, 10'000),
            Error(OutOfRange("10000", 10'000)));
  // AD 1 is the earliest year iCalendar accepts, and a year taken from the clock passes that limit
  // just as a typed one does.
  EXPECT_EQ(ParseArguments(std::vector<std::string_view>{"--format=ics"}, 1), Ics(1, 1));
}

// The line brings its own line feed. The version number also stands in binary_test.cpp, so a new
// one has to be entered in both places.
TEST(VersionLine, NamesTheToolAndItsVersion) { EXPECT_EQ(VersionLine(), "luntar-dates 1.11\n"); }

}  // namespace
}  // namespace luntar::cli
