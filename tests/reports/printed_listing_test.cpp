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
    const std::string_view rest = bytes.substr(i);
    if (byte == EscapeByte && rest.size() >= 2 && rest[1] == InitialiseCommand) {
      out += "<ESC @>";
      i += 1;
    } else if (byte == EscapeByte && rest.size() >= 3 && rest[1] == MasterSelectCommand) {
      out += "<ESC ! " + std::to_string(static_cast<unsigned char>(rest[2])) + ">";
      i += 2;
    } else if (byte == CarriageReturn && rest.size() >= 2 && rest[1] == LineFeed) {
      out += "<CR><LF>\n";
      i += 1;
    } else if (byte == CarriageReturn) {
      out += "<CR>";
    } else if (byte == LineFeed) {
      out += "<LF>";
    } else if (byte < 32 || byte > 126 || byte == '<') {
      out += "<" + std::to_string(static_cast<unsigned char>(byte)) + ">";
    } else {
      out += byte;
    }
  }
  return out;
}

std::string Golden(std::string_view name) {
  const std::string path = std::string(LUNTAR_GOLDEN_DIR) + "/" + std::string(name);
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// "Print Option": screen columns 20-75, rows 8-22; window row r is screen row 8 + r.
constexpr int WindowLeft = 20, WindowTop = 8, WindowRight = 75, WindowBottom = 22;
constexpr int FirstYearRow = 11, LastYearRow = 14, LastEraRow = 15, MessageRow = 18;
constexpr int YearColumn = 47, EraColumn = 44;

std::string InsideRow(std::string_view text) {
  std::string row = " " + std::string(text);
  row.resize(54, ' ');
  return "│" + row + "│";
}

class PrintedListingTest : public ReportFixture {
 protected:
  bool RunPrintHolyDays() { return Run(reports::PrintHolyDays); }

  std::string Printed() const { return Render(printer.Bytes()); }
  // The screen of the final wait: as before the command, but for the help
  // row, which says `message` in the help row's colours.
  void ExpectScreenAsBeforeWithHelpRow(std::string_view message) const {
    for (int row = 1; row < screen::ScreenRows; ++row) {
      EXPECT_EQ(RowText(LastCells(), row), RowText(before, row)) << "row " << row;
      EXPECT_EQ(RowAttributeRuns(LastCells(), row), RowAttributeRuns(before, row)) << "row " << row;
    }
    std::string helpRow(message);
    helpRow.resize(80, ' ');
    EXPECT_EQ(RowText(LastCells(), screen::ScreenRows), helpRow);
    EXPECT_EQ(RowAttributeRuns(LastCells(), screen::ScreenRows),
              RowAttributeRuns(before, screen::ScreenRows));
  }
};

struct ListingCase {
  const char* name;
  std::string_view keys;  // the four fields and the question
  std::string_view golden;
  std::string_view printed;  // the help row's message
};

class ListingTest : public PrintedListingTest, public ::testing::WithParamInterface<ListingCase> {};

TEST_P(ListingTest, PrintsTheGoldenListingThenWaitsForEsc) {
  terminal.Type(GetParam().keys);
  EXPECT_FALSE(RunPrintHolyDays()) << "after printing, the command waits for Esc";
  EXPECT_EQ(Printed(), Golden(GetParam().golden));
  ExpectScreenAsBeforeWithHelpRow(GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, ListingTest,
    ::testing::Values(
        ListingCase{"Defaults", "\r\r\r\r\r", "defaults.txt", "Printed 1 page to 'memory'"},
        ListingCase{"FiveYearsFillAPage", "1989\r\r1993\r\r\r", "five_years.txt",
                    "Printed 1 page to 'memory'"},
        ListingCase{"SixYearsStartPageTwo", "1989\r\r1994\r\ry", "six_years.txt",
                    "Printed 2 pages to 'memory'"},
        ListingCase{"NoYearZero", "2\rb\r2\rA\rY", "bc_to_ad.txt", "Printed 1 page to 'memory'"},
        ListingCase{"LastYearBeforeTheFirst", "2000\r\r1990\r\r\r", "last_before_first.txt",
                    "Printed 1 page to 'memory'"}),
    test_support::CaseName{});

TEST_F(PrintedListingTest, OtherKeysAreDroppedInTheFinalWait) {
  terminal.Type("\r\r\r\r\rx\r 5");
  terminal.PressExtended(screen::keys::PgDn);
  terminal.Press(screen::keys::CtrlC);
  EXPECT_FALSE(RunPrintHolyDays());
  EXPECT_EQ(printer.LinesWritten(), 14U);
  ExpectScreenAsBeforeWithHelpRow("Printed 1 page to 'memory'");
}

TEST_F(PrintedListingTest, EscEndsTheFinalWait) {
  terminal.Type("\r\r\r\r\rx\x1b");
  EXPECT_TRUE(RunPrintHolyDays());
  EXPECT_EQ(printer.LinesWritten(), 14U);
  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.WindowStackDepth(), 0U);
  EXPECT_EQ(services.Cursor().shape, CursorShape::Line);
}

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
  EXPECT_EQ(Attributes(8, WindowLeft, WindowRight), "57*22 7C*12 57*22");
  EXPECT_EQ(Attributes(9, WindowLeft, WindowRight), "57 77 78*42 77*11 57");
  EXPECT_EQ(Attributes(11, WindowLeft, WindowRight), "57 77 78*25 7C*4 77*24 57");
  EXPECT_EQ(Attributes(12, WindowLeft, WindowRight), "57 77 78*18 77*4 7C 77*30 57");
  EXPECT_EQ(Attributes(17, WindowLeft, WindowRight), "57 77 F8*30 77*23 57");
  EXPECT_EQ(Attributes(19, WindowLeft, WindowRight), "57 77 70*21 77*32 57");
  EXPECT_EQ(Attributes(21, WindowLeft, WindowRight), "57 77 78*17 77*36 57");
  EXPECT_EQ(terminal.LastCursor(), (screen::CursorState{CursorShape::Line, 19, 42}));
  EXPECT_TRUE(printer.Bytes().empty());
}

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

TEST_P(LeaveTest, RemovesTheWindowAndReturnsAtOnceWithoutPrinting) {
  terminal.Type(GetParam().keys);
  ASSERT_TRUE(RunPrintHolyDays()) << "no Esc is awaited";
  EXPECT_TRUE(printer.Bytes().empty());
  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.WindowStackDepth(), 0U);
  EXPECT_EQ(services.Cursor().shape, CursorShape::Line);
  EXPECT_TRUE(fields.ForceUpperCase);
}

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

TEST_F(PrintedListingTest, SmallBInAnEraFieldIsBc) {
  terminal.Type("500\rb\r500\rb\r\r");
  EXPECT_FALSE(RunPrintHolyDays());
  const std::string printed = Printed();
  EXPECT_EQ(Count(printed, "Holy Days for"), 1U);
  EXPECT_NE(printed.find("<ESC ! 221>Holy Days for 500  BC  <CR><LF>"), std::string::npos);
}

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
  EXPECT_EQ(Attributes(MessageRow, WindowLeft, WindowRight),
            "57 77 78*" + std::to_string(length) + " 77*" + std::to_string(53 - length) + " 57");
  EXPECT_EQ(terminal.LastCursor().row, GetParam().fieldRow);
  EXPECT_EQ(Row(GetParam().fieldRow, YearColumn, YearColumn + 3).find('-'), std::string::npos)
      << "the field offers the year as typed, without the sign of its era";
  EXPECT_TRUE(printer.Bytes().empty());
}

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
  EXPECT_EQ(Count(printed, "Holy Days for"), 2U);
  EXPECT_NE(printed.find("Holy Days for 3761  BC  "), std::string::npos);
  EXPECT_NE(printed.find("Holy Days for 3760  BC  "), std::string::npos);
  EXPECT_EQ(Row(MessageRow, WindowLeft, WindowRight).find("The dates"), std::string::npos);
}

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
  EXPECT_EQ(Attributes(MessageRow, WindowLeft, WindowRight), "57 77*54 57");
  EXPECT_EQ(terminal.LastCursor().row, LastYearRow);
}

// --- A print that fails, and one that is stopped -----------------------

// The failure window, screen columns 13-68, rows 6-20.
constexpr int FailureLeft = 13, FailureTop = 6, FailureRight = 68, FailureBottom = 20;

std::string FailureRow(std::string_view text) {
  std::string row = " " + std::string(text);
  row.resize(54, ' ');
  return "│" + row + "│";
}

struct FailureCase {
  const char* name;
  int failAfterLines;  // -1: the printer cannot be opened at all
  int errorNumber;
  std::string_view keys;  // up to the failure window
  std::string_view reason;
  std::string_view error;
  std::size_t linesKept;  // what reached the printer
};

class FailedPrintTest : public PrintedListingTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailedPrintTest, IsShownInAWindowThatEscRemoves) {
  const FailureCase& param = GetParam();
  if (param.failAfterLines < 0) {
    printer.FailToOpen(param.errorNumber);
  } else {
    printer.FailAfter(static_cast<std::size_t>(param.failAfterLines), param.errorNumber);
  }
  terminal.Type(param.keys);
  terminal.Type("x\r");  // the window waits for Esc, and only Esc ends it
  terminal.Press(screen::keys::Esc);
  ASSERT_TRUE(RunPrintHolyDays());
  EXPECT_EQ(terminal.PendingKeys(), 0U);
  // clang-format off
  const std::string expected[] = {
      "╒═══════════════════Printing Failed════════════════════╕",
      FailureRow("Printing on this printer failed:"),
      FailureRow("  'memory'"),
      FailureRow(""),
      FailureRow(param.reason),
      FailureRow(""),
      FailureRow(""),
      FailureRow(param.error),
      FailureRow(""),
      FailureRow("Choose another printer when you start luntar:"),
      FailureRow("  --printer pdf:FILE    a PDF file"),
      FailureRow("  --printer cups:QUEUE  a CUPS printer (lpstat -p)"),
      FailureRow(""),
      FailureRow("<ESC> to return. "),
      "╘══════════════════════════════════════════════════════╛",
  };
  // clang-format on
  for (int row = FailureTop; row <= FailureBottom; ++row) {
    EXPECT_EQ(Row(row, FailureLeft, FailureRight), expected[row - FailureTop]) << "row " << row;
  }
  EXPECT_EQ(Attributes(FailureTop + 1, FailureLeft, FailureRight), "4E 4F*54 4E");
  EXPECT_EQ(terminal.LastCursor().shape, CursorShape::Hidden);
  EXPECT_EQ(Row(8, 20, 75).find("Print Option"), std::string::npos) << "the dialog is gone";
  EXPECT_EQ(printer.LinesWritten(), param.linesKept);
  // Esc left everything as it was: the screen, the cursor, no window.
  EXPECT_EQ(services.Cells(), before);
  EXPECT_EQ(services.WindowStackDepth(), 0U);
  EXPECT_EQ(services.Cursor().shape, CursorShape::Line);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedPrintTest,
    ::testing::Values(
        // Known before the dialog: no year is asked for.
        FailureCase{"PrinterNotThere", -1, printer::printer_errors::PathNotFound, "",
                    "the open was made to fail.", "Error 3: path not found.", 0},
        FailureCase{"FirstWrite", 0, printer::printer_errors::DeviceWriteFault, "\r\r\r\r\r",
                    "the write was made to fail.", "Error 160: device write fault.", 0},
        FailureCase{"DiskFullOnPageTwo", 70, printer::printer_errors::DiskWriteError,
                    "1989\r\r1994\r\r\r", "the write was made to fail.",
                    "Error 101: disk write error.", 69}),
    test_support::CaseName{});
// clang-format on

TEST_F(PrintedListingTest, AfterAFailureTheNextPrintWorks) {
  printer.FailAfter(3, printer::printer_errors::DiskWriteError);
  terminal.Type("\r\r\r\r\r\x1b");
  ASSERT_TRUE(RunPrintHolyDays());
  EXPECT_EQ(services.Cells(), before);
  printer.FailAfter(1000, printer::printer_errors::DiskWriteError);
  terminal.Type("\r\r\r\r\r\x1b");
  ASSERT_TRUE(RunPrintHolyDays());
  EXPECT_EQ(printer.LinesWritten(), 3U + 14U) << "the header of the first, then the whole second";
}

TEST_F(PrintedListingTest, EscWhilePrintingStopsTheListingAtOnce) {
  terminal.Type("1989\r\r1999\r\r\r");
  terminal.TypeWhileBusy("x\x1b");  // a key that is dropped, then Esc
  EXPECT_FALSE(RunPrintHolyDays()) << "the help row says so until Esc";
  EXPECT_EQ(printer.LinesWritten(), 0U) << "stopped before the first block";
  ExpectScreenAsBeforeWithHelpRow("Stopped printing to 'memory'");
  EXPECT_EQ(terminal.PendingBusyKeys(), 0U);
}

TEST_F(PrintedListingTest, CtrlCWhilePrintingStopsItToo) {
  terminal.Type("1989\r\r1999\r\r\r");
  terminal.TypeWhileBusy("\x03");
  EXPECT_FALSE(RunPrintHolyDays());
  EXPECT_EQ(printer.LinesWritten(), 0U);
  ExpectScreenAsBeforeWithHelpRow("Stopped printing to 'memory'");
}

// Page numbers have no fill and count on; pages end after five blocks.
TEST(PrintListing, PageNumbersCountOnWithoutFill) {
  printer::MemoryPrinter printer;
  printer::EscpPagePrinter pages(printer);
  reports::PrintListing(pages, 1, 46);  // nine full pages and one block
  const std::string printed = Render(printer.Bytes());
  EXPECT_EQ(Count(printed, "<ESC ! 184>Luntar 1"), 10U);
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
  EXPECT_EQ(printed.find("page 1557"), std::string::npos);
  EXPECT_EQ(printer.LinesWritten(), 1555U * 66U + 14U);
}

}  // namespace
}  // namespace luntar::test_support
