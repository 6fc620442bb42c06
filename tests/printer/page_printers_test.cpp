// The printers a listing's pages go to: ESC/P bytes to a port, memory, and
// the print helper writing a PDF file (the real helper, run as the program
// runs it); and the choice between them that the program makes at start-up.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "printer/helper_printer.h"
#include "printer/page_printer.h"
#include "printer/printer_choice.h"
#include "printer/printer_port.h"
#include "printer/testing/memory_printers.h"
#include "process/argument_quoting.h"
#include "reports/text/listing_pages.h"
#include "tests/printer/pdf_reading.h"
#include "tests/reports/golden_listing.h"
#include "tests/support/case_name.h"
#include "tests/support/scoped_variable.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;
namespace errors = printer::printer_errors;
using printer::CupsDestination;
using printer::HelperPagePrinter;
using printer::PagePrinter;
using printer::PdfDestination;
using printer::PrintedPage;
using printer::PrinterFailure;

// Takes a printer through the whole order of calls: the title, then the pages one by one, then
// EndListing. The last call matters: a PDF listing left without it does not replace the older
// file.
void PrintListing(PagePrinter& printer, std::int16_t first, std::int16_t last) {
  printer.StartListing(reports::ListingTitle(first, last));
  reports::ForEachListingPage(first, last,
                              [&](const PrintedPage& page) { printer.PrintPage(page); });
  printer.EndListing();
}

// Gives the failure of whichever call threw it, or nothing when the listing went through. Other
// exceptions are not caught here and fail the test that called.
std::optional<PrinterFailure> FailureOf(PagePrinter& printer, std::int16_t first,
                                        std::int16_t last) {
  try {
    PrintListing(printer, first, last);
    return std::nullopt;
  } catch (const PrinterFailure& failure) {
    return failure;
  }
}

// Read in binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string, not an error.
std::string Contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The years 1989 to 1994 make two pages, a full one of 66 lines and one of 14; the tests below
// count on that split.
TEST(EscpPagePrinter, WritesTheGoldenBytesToThePort) {
  printer::MemoryPrinter port;
  printer::EscpPagePrinter printer(port);
  PrintListing(printer, 1989, 1994);
  EXPECT_EQ(port.Bytes(), GoldenBytes("six_years.txt"));
  EXPECT_EQ(port.LinesWritten(), 66U + 14U);
}

TEST(EscpPagePrinter, WritesABlockAtATimeAndStopsAtTheOneThatFails) {
  printer::MemoryPrinter port;
  // The limit of 70 falls inside a block. The count left at 69 shows that a block which would pass
  // the limit is refused whole, with none of its lines written.
  port.FailAfter(70, errors::DiskWriteError);
  printer::EscpPagePrinter printer(port);
  const auto failure = FailureOf(printer, 1989, 1994);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, errors::DiskWriteError);
  // Page 1 and the header of page 2; the year after it would pass 70 lines.
  EXPECT_EQ(port.LinesWritten(), 66U + 3U);
}

// A listing that fails stays in Listings with the pages it had taken, here the first of two, and
// with `ended` false. The finished listing before it is left as it was.
TEST(MemoryPagePrinter, KeepsEachListingAndFailsWhenTold) {
  printer::MemoryPagePrinter printer;
  PrintListing(printer, 31, 31);
  printer.FailAfter(2, errors::DeviceWriteFault, "told to fail");
  const auto failure = FailureOf(printer, 1989, 1994);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->reason, "told to fail");
  ASSERT_EQ(printer.Listings().size(), 2U);
  EXPECT_EQ(printer.Listings()[0].title, "Holy Days 31 AD to 31 AD");
  EXPECT_TRUE(printer.Listings()[0].ended);
  EXPECT_EQ(printer.Listings()[1].pages.size(), 1U) << "one page, then the failure";
  EXPECT_FALSE(printer.Listings()[1].ended);
}

// Gives each test a folder of its own and a fixed machine paper. The variable is a member, so it
// is set before SetUp runs and holds until after TearDown; a test that needs another paper sets
// its own ScopedVariable over it.
class HelperPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = TemporaryFolder(); }
  // The machine's paper is Letter for these tests, whatever /etc/papersize says.
  ScopedVariable paperSize{"PAPERSIZE", "letter"};
  // Runs after a failed assertion as well, and removes subfolders and whatever a broken run left
  // behind.
  void TearDown() override { fs::remove_all(folder); }

  // With no paper given, the size is left to the machine's setting, which the fixture makes
  // Letter. The printer is built straight into the caller's variable, so it need not be movable.
  HelperPagePrinter PdfPrinter(const fs::path& path, std::optional<printer::Paper> paper = {}) {
    return HelperPagePrinter(LUNTAR_PRINT_HELPER, PdfDestination{path.string()}, std::move(paper));
  }
  // Nothing but the files the test put there.
  std::size_t FilesInFolder() const {
    // The empty braces are an end iterator, so this counts the entries of the folder itself,
    // subfolders among them but not what those hold.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  }

  fs::path folder;
};

TEST_F(HelperPrinterTest, WritesThePdfAndReplacesAnOlderFile) {
  const fs::path pdf = folder / "listing.pdf";
  // The unnamed stream is closed at the end of this statement, so the old text is in the file
  // before the printer starts.
  std::ofstream(pdf) << "an older listing";
  auto printer = PdfPrinter(pdf);
  PrintListing(printer, 1989, 1994);
  const PdfInfo info = ReadPdfInfo(pdf.string());
  EXPECT_EQ(info.pages, 2);
  EXPECT_EQ(info.title, "Holy Days 1989 AD to 1994 AD");
  // Letter is 8.5 inches wide, and 8.5 * 72 = 612 points.
  EXPECT_NEAR(info.width, 612, 0.01);
  EXPECT_EQ(FilesInFolder(), 1U) << "no temporary file left";
  PrintListing(printer, 31, 31);  // a second listing of the same run replaces the first
  EXPECT_EQ(ReadPdfInfo(pdf.string()).title, "Holy Days 31 AD to 31 AD");
}

TEST_F(HelperPrinterTest, TheUsersPaperIsPassedOnAndWinsOverTheMachines) {
  const fs::path pdf = folder / "a4.pdf";
  auto printer = PdfPrinter(pdf, printer::PaperNamed("a4"));
  PrintListing(printer, 31, 31);
  const PdfInfo info = ReadPdfInfo(pdf.string());
  // A4 is 210 mm wide: 210 / 25.4 * 72 = 595.28 points. The fixture's PAPERSIZE still says letter,
  // so a width of 612 here would mean that the user's paper was lost.
  EXPECT_NEAR(info.width, 595.28, 0.01);
  EXPECT_NEAR(info.height, 841.89, 0.01);
}

TEST_F(HelperPrinterTest, WithoutTheUsersPaperTheMachinesAsLibpaperReadsIt) {
  // As Debian keeps it: a papersize file, here the one PAPERCONF names.
  const fs::path papersize = folder / "papersize";
  std::ofstream(papersize) << "# the machine's paper\na5\n";
  // A null value stands for an unset variable. It is needed because the fixture's PAPERSIZE would
  // win over the file and give Letter.
  const ScopedVariable noSize("PAPERSIZE", nullptr);
  const ScopedVariable conf("PAPERCONF", papersize.c_str());
  const fs::path pdf = folder / "a5.pdf";
  auto printer = PdfPrinter(pdf);
  PrintListing(printer, 31, 31);
  const PdfInfo info = ReadPdfInfo(pdf.string());
  EXPECT_NEAR(info.width, 419.53, 0.01);
  EXPECT_NEAR(info.height, 595.28, 0.01);
  {
    // The printer is the one made before this variable was set, so the machine's paper has to be
    // looked up for each listing and not kept from the first. Legal is 14 inches high: 14 * 72 =
    // 1008 points.
    const ScopedVariable legal("PAPERSIZE", "legal");  // over the file, as libpaper has it
    PrintListing(printer, 31, 31);
  }
  EXPECT_NEAR(ReadPdfInfo(pdf.string()).height, 1008, 0.01);
}

// Both pages are handed over and only EndListing is missing. The inner block destroys the printer
// before the checks, so its destructor must have dropped the unfinished output by then.
TEST_F(HelperPrinterTest, AnUnfinishedListingLeavesTheOldFileAlone) {
  const fs::path pdf = folder / "listing.pdf";
  std::ofstream(pdf) << "an older listing";
  {
    auto printer = PdfPrinter(pdf);
    printer.StartListing("cut short");
    reports::ForEachListingPage(1989, 1994,
                                [&](const PrintedPage& page) { printer.PrintPage(page); });
  }  // gone without EndListing, as when a write elsewhere failed
  EXPECT_EQ(Contents(pdf), "an older listing");
  EXPECT_EQ(FilesInFolder(), 1U);
}

struct PdfFailureCase {
  const char* name;
  const char* path;  // under the test's folder, or absolute
  int errorNumber;
  const char* reason;
};

class PdfFailureTest : public HelperPrinterTest,
                       public ::testing::WithParamInterface<PdfFailureCase> {};

// The failure must carry the run-time error number, the system's own words for the reason and the
// destination as the user would write it, with `pdf:` in front.
TEST_P(PdfFailureTest, GivesTheRunTimeErrorAndTheReason) {
  // A path that starts with a slash is used as it stands, which lets /dev/full through; the others
  // are put under the test's folder, so "." names the folder itself.
  const std::string path =
      GetParam().path[0] == '/' ? GetParam().path : (folder / GetParam().path).string();
  auto printer = PdfPrinter(path);
  const auto failure = FailureOf(printer, 1989, 1994);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, GetParam().errorNumber);
  EXPECT_EQ(failure->reason, GetParam().reason);
  EXPECT_EQ(failure->path, "pdf:" + path);
  // Zero also shows that the missing folder was not created on the way.
  EXPECT_EQ(FilesInFolder(), 0U) << "no half PDF anywhere";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PdfFailureTest,
    ::testing::Values(PdfFailureCase{"MissingFolder", "missing/listing.pdf", errors::PathNotFound,
                                     "No such file or directory"},
                      PdfFailureCase{"AFolder", ".", errors::AccessDenied, "Is a directory"},
                      PdfFailureCase{"AFullDevice", "/dev/full", errors::DiskWriteError,
                                     "No space left on device"}),
    CaseName{});

TEST_F(HelperPrinterTest, AHelperThatStopsReadingIsAFailureNotASignal) {
  // SIGPIPE at its default, as a caller may leave it; far more pages than
  // a pipe holds, sent to a helper that gave up at once.
  const auto previous = std::signal(SIGPIPE, SIG_DFL);
  auto printer = PdfPrinter(folder / "missing" / "listing.pdf");
  const auto failure = FailureOf(printer, -3761, 4015);
  // Put back before the assertions, because a failed ASSERT_TRUE returns at once and would leave
  // the default handling to later tests.
  std::signal(SIGPIPE, previous);
  ASSERT_TRUE(failure);
  // The error is the one the helper met, the missing folder, and not the broken pipe that the
  // writing side saw.
  EXPECT_EQ(failure->errorNumber, errors::PathNotFound);
}

TEST_F(HelperPrinterTest, AMissingHelperIsADeviceWriteFault) {
  // Built outside FailureOf, so a helper that cannot be started must not show in the constructor
  // but only once a listing is printed.
  HelperPagePrinter printer("/nonexistent/luntar-print", PdfDestination{"x.pdf"}, std::nullopt);
  const auto failure = FailureOf(printer, 31, 31);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, errors::DeviceWriteFault);
  EXPECT_EQ(failure->reason,
            "cannot start the print helper '/nonexistent/luntar-print': No such file or directory");
}

TEST_F(HelperPrinterTest, WithoutADefaultQueueTheListingGoesToTheFallbackPort) {
  // A CUPS that is not there has no default destination.
  const ScopedVariable server("CUPS_SERVER", (folder / "no-cups.sock").c_str());
  // Declared before the printer that holds a pointer to it, so that it outlives the printer.
  printer::MemoryPrinter port;
  // An empty CupsDestination asks for the default queue. Only with that missing does the listing
  // go to the port, and then as the same ESC/P bytes that EscpPagePrinter writes.
  HelperPagePrinter printer(LUNTAR_PRINT_HELPER, CupsDestination{}, std::nullopt, &port);
  PrintListing(printer, 1989, 1994);
  EXPECT_EQ(port.Bytes(), GoldenBytes("six_years.txt"));
}

TEST_F(HelperPrinterTest, AServerThatIsNotThereIsNamedAndNotTheQueue) {
  const std::string socket = (folder / "no-cups.sock").string();
  const ScopedVariable server("CUPS_SERVER", socket.c_str());
  // A queue is named and no fallback port is given, so the failure has to come out. Its path keeps
  // the queue the user asked for, while its reason names the server.
  HelperPagePrinter printer(LUNTAR_PRINT_HELPER, CupsDestination{"nosuch"}, std::nullopt);
  const std::string expected = "cannot reach the print server " + process::QuotedArgument(socket) +
                               ": No such file or directory";
  const auto failure = FailureOf(printer, 31, 31);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, errors::DeviceWriteFault);
  EXPECT_EQ(failure->path, "cups:nosuch");
  EXPECT_EQ(failure->reason, expected);
  // Check has to throw. ADD_FAILURE is reached only if it returns, and marks the test as failed
  // without throwing anything itself.
  try {
    printer.Check();
    ADD_FAILURE() << "the check found the server";
  } catch (const PrinterFailure& checked) {
    EXPECT_EQ(checked.reason, expected) << "the check before the dialog says the same";
  }
}

TEST_F(HelperPrinterTest, TheDefaultQueueQuestionNamesAServerThatCannotBeReached) {
  // Not "No default destination.": the server is what is missing.
  const std::string socket = (folder / "no-cups.sock").string();
  // This string hides the namespace alias of the same name, yet errors::DeviceWriteFault below
  // still compiles: a name before :: is looked up among namespaces and types, not variables.
  const std::string errors = (folder / "errors").string();
  // The assignment in front sets CUPS_SERVER for this one command and leaves the test's own
  // environment alone. The single quotes hold only while the paths contain none themselves.
  const std::string command = "CUPS_SERVER='" + socket + "' '" + LUNTAR_PRINT_HELPER +
                              "' --has-default-queue 2>'" + errors + "'";
  // system gives a wait status, not an exit code, so it must be taken apart with the two macros;
  // WEXITSTATUS means something only after WIFEXITED.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), errors::DeviceWriteFault);
  EXPECT_EQ(Contents(errors), "cannot reach the print server " + process::QuotedArgument(socket) +
                                  ": No such file or directory\n");
}

// --- The choice at start-up ---------------------------------------------

enum class Kind { Port, Helper, Error };

// `option`, `variable` and `paper` are the values of --printer, LUNTAR_PRINTER and LUNTAR_PAPER,
// with nullopt for one not given. An empty string is a different case: it is an error for the
// option but counts as unset for the two variables.
struct ChoiceCase {
  const char* name;
  std::optional<std::string> option;
  std::optional<std::string> variable;
  std::optional<std::string> paper;
  // Passed in as a setting, so the cases do not depend on whether the machine running them has a
  // printer port.
  bool deviceExists;
  Kind kind;
  std::string where;       // the port's path, the helper's destination, or the error
  bool fallsBack = false;  // to /dev/lp0 when CUPS has no default
};

class PrinterChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PrinterChoiceTest, FollowsOptionVariableThenDefault) {
  const auto& param = GetParam();
  // The helper's path leads nowhere, so a choice that succeeds did not need to run the helper.
  const printer::PrinterSettings settings{param.option, param.variable, param.paper,
                                          param.deviceExists, "/nonexistent/luntar-print"};
  std::string error;
  const auto choice = printer::ChoosePrinter(settings, error);
  // A refused setting gives no choice and puts the whole message in `error`, beginning with the
  // option or variable at fault.
  if (param.kind == Kind::Error) {
    EXPECT_FALSE(choice);
    EXPECT_EQ(error, param.where);
    return;
  }
  ASSERT_TRUE(choice) << error;
  if (param.kind == Kind::Port) {
    EXPECT_NE(dynamic_cast<printer::EscpPagePrinter*>(choice->pages.get()), nullptr);
    ASSERT_NE(choice->port, nullptr);
    EXPECT_EQ(choice->port->Path(), param.where);
    return;
  }
  const auto* helper = dynamic_cast<HelperPagePrinter*>(choice->pages.get());
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(printer::DestinationText(helper->Target()), param.where);
  EXPECT_EQ(helper->FallsBack(), param.fallsBack);
  // The port is looked at only here, since a helper without a fallback need not have one.
  if (param.fallsBack) {
    EXPECT_EQ(choice->port->Path(), "/dev/lp0");
  }
}

// Defined above the cases that use it, because objects at namespace scope in one source file are
// initialised from top to bottom. Its folder does not exist, so choosing a port must not depend on
// being able to open it.
const std::string Missing = "/nonexistent/folder/listing.prn";  // opened, never created

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterChoiceTest,
    ::testing::Values(
        ChoiceCase{"OptionWinsOverTheVariable", Missing, "cups:office", {}, true, Kind::Port, Missing},
        ChoiceCase{"VariableWhenNoOption", {}, Missing, {}, true, Kind::Port, Missing},
        ChoiceCase{"EmptyVariableIsNone", {}, "", {}, true, Kind::Port, "/dev/lp0"},
        ChoiceCase{"ThePortWhenItExists", {}, {}, {}, true, Kind::Port, "/dev/lp0"},
        ChoiceCase{"ElseTheCupsDefaultElseThePort", {}, {}, {}, false, Kind::Helper, "cups:", true},
        ChoiceCase{"CupsDefault", "cups:", {}, {}, true, Kind::Helper, "cups:"},
        ChoiceCase{"CupsQueue", {}, "cups:office", {}, false, Kind::Helper, "cups:office"},
        ChoiceCase{"PdfFile", "pdf:/tmp/listing.pdf", {}, "A4", true, Kind::Helper,
                   "pdf:/tmp/listing.pdf"},
        ChoiceCase{"PdfWithoutAFile", "pdf:", {}, {}, true, Kind::Error,
                   "--printer: pdf: needs the name of the file to write"},
        ChoiceCase{"VariablePdfWithoutAFile", {}, "pdf:", {}, true, Kind::Error,
                   "LUNTAR_PRINTER: pdf: needs the name of the file to write"},
        ChoiceCase{"EmptyOption", "", {}, {}, true, Kind::Error, "--printer: no printer named"},
        ChoiceCase{"UnknownPaper", {}, {}, "napkin", true, Kind::Error,
                   "LUNTAR_PAPER must name a paper that paperconf -a lists, such as a4 or "
                   "letter, not 'napkin'"},
        ChoiceCase{"PaperWithControls", {}, {}, "\x1b[2J", true, Kind::Error,
                   "LUNTAR_PAPER must name a paper that paperconf -a lists, such as a4 or "
                   "letter, not '\\x1b[2J'"},
        ChoiceCase{"AnyPaperLibpaperKnows", "pdf:/tmp/listing.pdf", {}, "Legal", true,
                   Kind::Helper, "pdf:/tmp/listing.pdf"},
        ChoiceCase{"EmptyPaperIsNone", {}, {}, "", true, Kind::Port, "/dev/lp0"}),
    CaseName{});
// clang-format on

}  // namespace
}  // namespace luntar::test_support
