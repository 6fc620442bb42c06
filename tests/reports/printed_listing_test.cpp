// The "Print" command: the dialog on the headless terminal, and the bytes
// that reach the printer, against the golden listings.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "printer/page_printer.h"
#include "printer/printer_port.h"
#include "printer/testing/memory_printers.h"
#include "reports/printed_listing.h"
#include "screen/terminal.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using screen::CursorShape;

// The printer bytes that the golden files name (see golden/README.md).
constexpr char EscapeByte = 27;
constexpr char InitialiseCommand = '@';
constexpr char MasterSelectCommand = '!';
constexpr char CarriageReturn = 13;
constexpr char LineFeed = 10;

// The printer stream in the notation of the golden files.
std::string Render(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char byte = bytes[i];
    // The bytes from here on, for looking ahead. The size checks below let a sequence cut off at
    // the end of the stream fall through to the numeric form, so a lone final ESC becomes <27>.
    const std::string_view rest = bytes.substr(i);
    if (byte == EscapeByte && rest.size() >= 2 && rest[1] == InitialiseCommand) {
      out += "<ESC @>";
      i += 1;
    } else if (byte == EscapeByte && rest.size() >= 3 && rest[1] == MasterSelectCommand) {
      // The cast keeps mode bytes above 127 positive where char is signed: 0xB8 gives 184, not
      // -72. The loop's own increment passes the ESC, and the line below passes the two bytes
      // after it.
      out += "<ESC ! " + std::to_string(static_cast<unsigned char>(rest[2])) + ">";
      i += 2;
    } else if (byte == CarriageReturn && rest.size() >= 2 && rest[1] == LineFeed) {
      // The pair has to be tested before the lone carriage return, which would otherwise match
      // first. The added newline is not a printer byte; it only breaks the rendered text into
      // lines.
      out += "<CR><LF>\n";
      i += 1;
    } else if (byte == CarriageReturn) {
      out += "<CR>";
    } else if (byte == LineFeed) {
      out += "<LF>";
    } else if (byte < 32 || byte > 126 || byte == '<') {
      // Where char is signed, bytes above 127 are negative and are caught by the test below 32. A
      // literal '<' is written as <60>, so printed text cannot be mistaken for this notation.
      out += "<" + std::to_string(static_cast<unsigned char>(byte)) + ">";
    } else {
      out += byte;
    }
  }
  return out;
}

// Reads the file in binary mode, so its line ends arrive unchanged. An unreadable file is reported
// by a non-fatal check, because ASSERT macros cannot be used in a function that returns a value;
// the result is then empty.
std::string Golden(std::string_view name) {
  const std::string path = std::string(LUNTAR_GOLDEN_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Counts the places where `part` begins. The search resumes one character after each match, so
// overlapping matches count too.
std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// "Print Option": screen columns 20-75, rows 8-22; window row r is screen row 8 + r.
constexpr int WindowLeft = 20, WindowTop = 8, WindowRight = 75, WindowBottom = 22;
// These are screen rows, not window rows: the first year is in window row 3, hence 8 + 3 = 11.
constexpr int FirstYearRow = 11, LastYearRow = 14, LastEraRow = 15, MessageRow = 18;
// A row's text starts at column 22, after the border and a blank. The year's label is 25
// characters long, so its field starts at 47; the era follows 22 characters, at 44.
constexpr int YearColumn = 47, EraColumn = 44;

// A window row as it should appear: border, one blank, the text, and blanks up to the 54 columns
// between the borders. The padding comes before the borders are added, because resize counts bytes
// and a border character takes several. For the same reason `text` must be ASCII; beyond 53
// characters it would be cut.
std::string InsideRow(std::string_view text) {
  std::string row = " " + std::string(text);
  row.resize(54, ' ');
  return "│" + row + "│";
}

class PrintedListingTest : public ReportFixture {
 protected:
  // The tests read false as the command still waiting for a key when the typed ones are used up,
  // and true as the command having returned.
  bool RunPrintHolyDays() { return Run(reports::PrintHolyDays); }
  std::string Printed() const { return Render(printer.Bytes()); }
};

struct ListingCase {
  const char* name;
  std::string_view keys;  // the four fields and the question
  std::string_view golden;
};

class ListingTest : public PrintedListingTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingTest, PrintsTheGoldenListingThenWaitsForEsc) {
  terminal.Type(GetParam().keys);
  EXPECT_FALSE(RunPrintHolyDays()) << "after printing, the command waits for Esc";
  EXPECT_EQ(Printed(), Golden(GetParam().golden));
  // The command is still in its final wait here, so the screen must be restored before that wait,
  // not after Esc.
  EXPECT_EQ(services.Cells(), before) << "the window is gone";
}

// Each string answers first year, first era, last year, last era and the question in that order; a
// bare \r takes what is offered. The question is answered here by Enter, y and Y, which all print.
INSTANTIATE_TEST_SUITE_P(
    Listings, ListingTest,
    ::testing::Values(ListingCase{"Defaults", "\r\r\r\r\r", "defaults.txt"},
                      ListingCase{"FiveYearsFillAPage", "1989\r\r1993\r\r\r", "five_years.txt"},
                      ListingCase{"SixYearsStartPageTwo", "1989\r\r1994\r\ry", "six_years.txt"},
                      ListingCase{"NoYearZero", "2\rb\r2\rA\rY", "bc_to_ad.txt"},
                      ListingCase{"LastYearBeforeTheFirst", "2000\r\r1990\r\r\r",
                                  "last_before_first.txt"}),
    test_support::CaseName{});

// None of these keys may end the wait or start another listing: the count stays at the 14 lines of
// one year.
TEST_F(PrintedListingTest, OtherKeysAreDroppedInTheFinalWait) {
  terminal.Type("\r\r\r\r\rx\r 5");
  terminal.PressExtended(screen::keys::PgDn);
  terminal.Press(screen::keys::CtrlC);
  EXPECT_FALSE(RunPrintHolyDays());
  EXPECT_EQ(printer.LinesWritten(), 14U);
  EXPECT_EQ(services.Cells(), before);
}

TEST_F(PrintedListingTest, EscEndsTheFinalWait) {
  terminal.Type("\r\r\r\r\rx\x1b");
  EXPECT_TRUE(RunPrintHolyDays());
  EXPECT_EQ(printer.LinesWritten(), 14U);
  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.WindowStackDepth(), 0U);
  EXPECT_EQ(services.Cursor().shape, CursorShape::Line);
}

// Four returns accept the fields and leave the question unanswered, so the command stops with its
// window open and the screen can be read.
TEST_F(PrintedListingTest, TheDialogAsTheQuestionIsAsked) {
  terminal.Type("\r\r\r\r");
  EXPECT_FALSE(RunPrintHolyDays());
  const std::string expected[] = {
      "╒═════════════════════Print Option═════════════════════╕",
      InsideRow("Enter beginning and ending years to print."),
      InsideRow(""),
      InsideRow("     First year to print:31"),
      InsideRow("     (B)C or (A)D:    A"),
      InsideRow(""),
      InsideRow("     Last year to print: 31"),
      InsideRow("     (B)C or (A)D:    A"),
      InsideRow(""),
      InsideRow("Align printer to top of form. "),
      InsideRow(""),
      InsideRow("Ready to print? [Y]  "),
      InsideRow(""),
      InsideRow("<ESC> to return. "),
      "╘══════════════════════════════════════════════════════╛",
  };
  for (int row = WindowTop; row <= WindowBottom; ++row) {
    EXPECT_EQ(Row(row, WindowLeft, WindowRight), expected[row - WindowTop]) << "row " << row;
  }
  // Runs of hexadecimal attributes with their lengths, a single cell having no count. Each string
  // covers the 56 columns from 20 to 75: here 22 + 12 + 22, the middle run being the title "Print
  // Option".
  EXPECT_EQ(Attributes(8, WindowLeft, WindowRight), "57*22 7C*12 57*22");
  EXPECT_EQ(Attributes(9, WindowLeft, WindowRight), "57 77 78*42 77*11 57");
  // The 25 cells of the label are followed by the four of the year field; in the next row a gap of
  // four separates the label from the one-cell era field.
  EXPECT_EQ(Attributes(11, WindowLeft, WindowRight), "57 77 78*25 7C*4 77*24 57");
  EXPECT_EQ(Attributes(12, WindowLeft, WindowRight), "57 77 78*18 77*4 7C 77*30 57");
  EXPECT_EQ(Attributes(17, WindowLeft, WindowRight), "57 77 F8*30 77*23 57");
  EXPECT_EQ(Attributes(19, WindowLeft, WindowRight), "57 77 70*21 77*32 57");
  EXPECT_EQ(Attributes(21, WindowLeft, WindowRight), "57 77 78*17 77*36 57");
  // Column 42 is the second blank after "[Y]": the text starts at column 22 and 20 characters come
  // before it.
  EXPECT_EQ(terminal.LastCursor(), (screen::CursorState{CursorShape::Line, 19, 42}));
  EXPECT_TRUE(printer.Bytes().empty());
}

// Three returns stop the command in the fourth field. Row 17, where the alignment reminder appears
// with the question, must still be blank.
TEST_F(PrintedListingTest, TheReminderWaitsForTheFourFields) {
  terminal.Type("\r\r\r");
  EXPECT_FALSE(RunPrintHolyDays()) << "at the last era";
  EXPECT_EQ(Row(17, WindowLeft, WindowRight), InsideRow(""));
  EXPECT_EQ(terminal.LastCursor().row, LastEraRow);
}

struct LeaveCase {
  const char* name;
  std::string_view keys;
};

class LeaveTest : public PrintedListingTest, public ::testing::WithParamInterface<LeaveCase> {};

// Whichever way the dialog is left, the shared state must be as before: screen cells, window
// stack, cursor shape and the fields' ForceUpperCase, which has to be on again.
TEST_P(LeaveTest, RemovesTheWindowAndReturnsAtOnceWithoutPrinting) {
  terminal.Type(GetParam().keys);
  ASSERT_TRUE(RunPrintHolyDays()) << "no Esc is awaited";
  EXPECT_TRUE(printer.Bytes().empty());
  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.WindowStackDepth(), 0U);
  EXPECT_EQ(services.Cursor().shape, CursorShape::Line);
  EXPECT_TRUE(fields.ForceUpperCase);
}

// Esc leaves from any of the four fields but not from the question, where only the closing n of
// the last case counts. A letter that is a hexadecimal digit must not directly follow \x1b in
// these strings, or it would become part of the escape.
INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(LeaveCase{"EscAtTheFirstYear", "\x1b"},
                                           LeaveCase{"EscAtTheFirstEra", "\r\x1b"},
                                           LeaveCase{"EscAtTheLastYear", "\r\r\x1b"},
                                           LeaveCase{"EscAtTheLastEra", "\r\r\r\x1b"},
                                           LeaveCase{"NoAtTheQuestion", "\r\r\r\rN"},
                                           LeaveCase{"SmallNoAtTheQuestion", "\r\r\r\rn"},
                                           LeaveCase{"EscAndOtherKeysAreIgnoredThere",
                                                     "\r\r\r\r\x1bx \x1bn"}),
                         test_support::CaseName{});

// The same year in both fields gives one block. Mode 221 is the 0xDD of a year's title line.
TEST_F(PrintedListingTest, SmallBInAnEraFieldIsBc) {
  terminal.Type("500\rb\r500\rb\r\r");
  EXPECT_FALSE(RunPrintHolyDays());
  const std::string printed = Printed();
  EXPECT_EQ(Count(printed, "Holy Days for"), 1U);
  EXPECT_NE(printed.find("<ESC ! 221>Holy Days for 500  BC  <CR><LF>"), std::string::npos);
}

// The backspace empties the first era, and the keys run out at the last era, so the cell shows
// what is offered there: a blank, not an A.
TEST_F(PrintedListingTest, AnEmptyFirstEraIsOfferedToTheLastEra) {
  terminal.Type("2000\r\b\r2001\r");
  EXPECT_FALSE(RunPrintHolyDays()) << "at the last era";
  EXPECT_EQ(Row(LastEraRow, EraColumn, EraColumn), " ");
}

TEST_F(PrintedListingTest, EmptyErasMeanAd) {
  terminal.Type("2000\r\b\r2001\r\r\r");
  EXPECT_FALSE(RunPrintHolyDays());
  const std::string printed = Printed();
  EXPECT_NE(printed.find("Holy Days for 2000  AD  "), std::string::npos);
  EXPECT_NE(printed.find("Holy Days for 2001  AD  "), std::string::npos);
  EXPECT_EQ(Count(printed, "Holy Days for"), 2U);
}

// The keys end just after the refused year's era, so the test sees the message and the field while
// the year is being asked again.
struct RefusedCase {
  const char* name;
  std::string_view keys;
  std::string_view message;
  int fieldRow;  // where editing goes on
};

class RefusedPrintYearTest : public PrintedListingTest,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPrintYearTest, RingsExplainsAndEditsThatYearAgain) {
  terminal.Type(GetParam().keys);
  EXPECT_FALSE(RunPrintHolyDays());
  EXPECT_EQ(terminal.Bells(), 1U);
  EXPECT_EQ(Row(MessageRow, WindowLeft, WindowRight), InsideRow(GetParam().message));
  const auto length = static_cast<int>(GetParam().message.size());
  // The message is highlighted over its own length only. After the border and the blank, 53 cells
  // remain: "The dates begin at 3761 BC" takes 26 and leaves 27.
  EXPECT_EQ(Attributes(MessageRow, WindowLeft, WindowRight),
            "57 77 78*" + std::to_string(length) + " 77*" + std::to_string(53 - length) + " 57");
  EXPECT_EQ(terminal.LastCursor().row, GetParam().fieldRow);
  EXPECT_EQ(Row(GetParam().fieldRow, YearColumn, YearColumn + 3).find('-'), std::string::npos)
      << "the field offers the year as typed, without the sign of its era";
  EXPECT_TRUE(printer.Bytes().empty());
}

// A year is judged once its era is known, so every case types both. 4015 is accepted as AD but
// with b becomes -4015, before 3761 BC; 4016 with B gets the calendar's message, not the
// listing's.
INSTANTIATE_TEST_SUITE_P(
    Years, RefusedPrintYearTest,
    ::testing::Values(
        RefusedCase{"FirstYearZero", "0\r\r", "No year 0: AD 1 follows 1 BC", FirstYearRow},
        RefusedCase{"FirstYearBeforeTheBenchmark", "3762\rB\r", "The dates begin at 3761 BC",
                    FirstYearRow},
        RefusedCase{"LastYearZero", "\r\r0\rB\r", "No year 0: AD 1 follows 1 BC", LastYearRow},
        RefusedCase{"LastYearAtTheBound", "\r\r4015\rb\r", "The dates begin at 3761 BC",
                    LastYearRow},
        // The listing's own bound, judged on the year that the era gives.
        RefusedCase{"FirstYearAboveTheBound", "4016\r\r", "The listing ends at AD 4015",
                    FirstYearRow},
        RefusedCase{"FirstYearFarAboveTheBound", "9999\r\r", "The listing ends at AD 4015",
                    FirstYearRow},
        RefusedCase{"LastYearAboveTheBound", "\r\r5000\r\r", "The listing ends at AD 4015",
                    LastYearRow},
        RefusedCase{"BcBeyondTheBoundIsABcYear", "4016\rB\r", "The dates begin at 3761 BC",
                    FirstYearRow}),
    test_support::CaseName{});

TEST_F(PrintedListingTest, AfterARefusalTheNextAcceptedYearsArePrinted) {
  // 3762 BC is refused; the first year is asked again and the era field offers B.
  terminal.Type("3762\rB\r3761\r\r3760\r\r\r");
  EXPECT_FALSE(RunPrintHolyDays());
  const std::string printed = Printed();
  // The last era is offered the first one's B, so a bare return makes 3760 a BC year as well. The
  // range runs from -3761 to -3760, two blocks.
  EXPECT_EQ(Count(printed, "Holy Days for"), 2U);
  EXPECT_NE(printed.find("Holy Days for 3761  BC  "), std::string::npos);
  EXPECT_NE(printed.find("Holy Days for 3760  BC  "), std::string::npos);
  EXPECT_EQ(Row(MessageRow, WindowLeft, WindowRight).find("The dates"), std::string::npos);
}

// The limit is inclusive: 4015 passes in both year fields without a bell.
TEST_F(PrintedListingTest, TheBoundItselfIsPrinted) {
  terminal.Type("4015\r\r4015\r\r\r");
  EXPECT_FALSE(RunPrintHolyDays());
  EXPECT_EQ(terminal.Bells(), 0U);
  const std::string printed = Printed();
  EXPECT_EQ(Count(printed, "Holy Days for"), 1U);
  EXPECT_NE(printed.find("Holy Days for 4015  AD  "), std::string::npos);
}

TEST_F(PrintedListingTest, TheMessageGoesWhenTheYearIsAccepted) {
  terminal.Type("0\r\r1\r\r");
  EXPECT_FALSE(RunPrintHolyDays()) << "at the last year";
  EXPECT_EQ(Row(MessageRow, WindowLeft, WindowRight), InsideRow(""));
  // The highlight must go along with the text: all 54 inner cells are back to 77.
  EXPECT_EQ(Attributes(MessageRow, WindowLeft, WindowRight), "57 77*54 57");
  EXPECT_EQ(terminal.LastCursor().row, LastYearRow);
}

TEST_F(PrintedListingTest, AFailedWriteEndsTheCommand) {
  // Three lines are accepted before the printer reports the error, so the failure falls in the
  // middle of the 14-line page.
  printer.FailAfter(3, printer::printer_errors::DiskWriteError);
  terminal.Type("\r\r\r\r\r");
  try {
    // The failure must leave the command as a PrinterFailure that still carries the printer's
    // error number. If the command returns instead, FAIL ends the test here.
    reports::PrintHolyDays(context);
    FAIL() << "the command went on after a failed write";
  } catch (const printer::PrinterFailure& failure) {
    EXPECT_EQ(failure.errorNumber, printer::printer_errors::DiskWriteError);
  }
  EXPECT_EQ(printer.LinesWritten(), 3U) << "nothing is written after the failure";
}

// Page numbers have no fill and count on; pages end after five blocks.
TEST(PrintListing, PageNumbersCountOnWithoutFill) {
  printer::MemoryPrinter printer;
  printer::EscpPagePrinter pages(printer);
  // No dialog is involved: the listing goes straight to a page printer over memory. 46 years are 9
  // * 5 + 1, so the header appears ten times.
  reports::PrintListing(pages, 1, 46);  // nine full pages and one block
  const std::string printed = Render(printer.Bytes());
  EXPECT_EQ(Count(printed, "<ESC ! 184>Luntar 1"), 10U);
  // The gap before "page" is the same for 9 and 10; a longer number extends the line to the right
  // instead of taking up blanks.
  EXPECT_NE(printed.find("<ESC ! 184>Luntar 1                        page 9<CR><LF>"),
            std::string::npos);
  EXPECT_NE(printed.find("<ESC ! 184>Luntar 1                        page 10<CR><LF>"),
            std::string::npos);
  EXPECT_EQ(printer.LinesWritten(), 9U * 66U + 14U);
}

TEST(PrintListing, TheLongestListingReachesFourDigitPages) {
  printer::MemoryPrinter printer;
  printer::EscpPagePrinter pages(printer);
  reports::PrintListing(pages, -3761, 4015);  // 7,776 years: 1,555 full pages and one block
  const std::string printed = Render(printer.Bytes());
  EXPECT_NE(printed.find("page 1556<CR><LF>"), std::string::npos);
  // The one year left over must not be followed by another, empty page.
  EXPECT_EQ(printed.find("page 1557"), std::string::npos);
  EXPECT_EQ(printer.LinesWritten(), 1555U * 66U + 14U);
}

}  // namespace
}  // namespace luntar::test_support
