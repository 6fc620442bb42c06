// The built luntar-dates with --format pdf and --output: the PDF on
// standard output or in a file replaced whole, the paper, and what it
// refuses.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process/argument_quoting.h"
#include "tests/printer/pdf_reading.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;

// A status of -1 means that the command did not exit normally, so it cannot be mistaken for an
// exit status.
struct ToolRun {
  int status = -1;
  std::string out;  // standard output, or all the terminal showed
  std::string err;
};

// Reads in binary, as a PDF is not text. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Quotes for the shell, which takes everything between single quotes literally. The text must
// therefore hold no single quote itself.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Each test gets a folder of its own for the captured output and the files it makes, and the
// folder goes with all its contents afterwards.
class PdfBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = TemporaryFolder(); }
  void TearDown() override { fs::remove_all(folder); }

  // The tool with `arguments` and `environment` (NAME=VALUE ...) before it.
  ToolRun Start(const std::string& arguments, const std::string& environment = "") const {
    // The shell reads the environment in front of the program's name, so it may be plain
    // assignments or a whole env command. Only the binary's path and the two output files are
    // quoted here; callers quote what they put into the arguments.
    const std::string command = environment + " " + Quoted(LUNTAR_DATES_BINARY) + " " + arguments +
                                " >" + Quoted(Out()) + " 2>" + Quoted((folder / "err").string());
    // std::system returns once the command has ended, so both files are complete when they are
    // read. Its result is a wait status that has to be decoded before it can be compared.
    const int wait = std::system(command.c_str());
    return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, ReadFile(Out()), ReadFile(folder / "err")};
  }
  std::string Out() const { return (folder / "out").string(); }

  fs::path folder;
};

TEST_F(PdfBinaryTest, WritesThePrintedListingsPagesToStandardOutput) {
  const ToolRun run = Start("--format pdf 3761BC 4015", "PAPERSIZE=letter");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("%PDF-"));
  const PdfInfo info = ReadPdfInfo(Out());
  // 3761 BC to AD 4015 is 7,776 years, with no year 0. At five years a page that fills 1,555 pages
  // and leaves one year for the last.
  EXPECT_EQ(info.pages, 1556);
  EXPECT_EQ(info.title, "Holy Days 3761 BC to 4015 AD");
  // Letter paper is 8.5 inches wide, at 72 points to the inch.
  EXPECT_NEAR(info.width, 612, 0.01);
}

TEST_F(PdfBinaryTest, ThePaperIsTheUsersElseTheMachines) {
  // The machine's paper as Debian keeps it, in a papersize file (here the
  // one PAPERCONF names), or PAPERSIZE over it.
  const fs::path papersize = folder / "papersize";
  // The unnamed stream closes at the end of the statement, so the file is written out before the
  // tool reads it.
  std::ofstream(papersize) << "a5\n";
  // Removes any PAPERSIZE of the person running the tests, which would otherwise win over the
  // file. The cases append their assignments to this env command, which applies them after the
  // removal.
  const std::string machine = "env -u PAPERSIZE PAPERCONF=" + Quoted(papersize.string());
  struct PaperCase {
    std::string environment;
    double width;
    double height;
  };
  // Each case adds a stronger source: the file's a5, then PAPERSIZE, then LUNTAR_PAPER over both.
  // The last shows that an empty LUNTAR_PAPER counts as not set, for the paper is a5 again.
  const PaperCase cases[] = {
      {machine, 419.53, 595.28},
      {machine + " PAPERSIZE=legal", 612, 1008},
      {machine + " PAPERSIZE=legal LUNTAR_PAPER=A4", 595.28, 841.89},
      {machine + " LUNTAR_PAPER=", 419.53, 595.28},
  };
  for (const PaperCase& paper : cases) {
    const ToolRun run = Start("--format pdf 1989", paper.environment);
    ASSERT_EQ(run.status, 0) << paper.environment << ": " << run.err;
    const PdfInfo info = ReadPdfInfo(Out());
    EXPECT_NEAR(info.width, paper.width, 0.01) << paper.environment;
    EXPECT_NEAR(info.height, paper.height, 0.01) << paper.environment;
  }
}

TEST_F(PdfBinaryTest, OutputReplacesTheFileWhole) {
  const fs::path pdf = folder / "listing.pdf";
  std::ofstream(pdf) << "an older listing";
  const ToolRun run =
      Start("--format=pdf --output " + Quoted(pdf.string()) + " 1989 1994", "LUNTAR_PAPER=A4");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.empty());
  const PdfInfo info = ReadPdfInfo(pdf.string());
  EXPECT_EQ(info.pages, 2);
  EXPECT_NEAR(info.width, 595.28, 0.01);

  // Without --format the output is the plain listing, written over the PDF of the first run. A
  // text that starts with the title shows that nothing of the PDF is left in front.
  const ToolRun text = Start("--output " + Quoted(pdf.string()) + " 1989");
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(ReadFile(pdf).starts_with("Holy Days for 1989  AD\n")) << "any format";
  // A temporary file left beside the listing would make a fourth entry.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 3) << "out, err and the listing";
}

TEST_F(PdfBinaryTest, AnOutputThatCannotBeWrittenIsTold) {
  const std::string missing = (folder / "missing" / "listing.pdf").string();
  const ToolRun run = Start("--format pdf --output " + Quoted(missing) + " 1989");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "luntar-dates: cannot write " + process::QuotedArgument(missing) +
                         ": No such file or directory\n");
  // Linux opens /dev/full like any file but fails each write for lack of space, so this reaches an
  // error while writing, where the case above fails on a missing folder.
  const ToolRun full = Start("--format pdf --output /dev/full 1989");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "luntar-dates: cannot write '/dev/full': No space left on device\n");
}

TEST_F(PdfBinaryTest, RefusesAnUnknownPaper) {
  const ToolRun run = Start("--format pdf 1989", "LUNTAR_PAPER=napkin");
  // Status 2 marks a refused request, where a failed write ends with 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "luntar-dates: LUNTAR_PAPER must name a paper that paperconf -a lists, such as a4 or "
            "letter, not 'napkin'\n");
  EXPECT_TRUE(run.out.empty());
}

TEST_F(PdfBinaryTest, KeepsAPdfOffTheTerminal) {
  // script(1) runs the tool with a terminal as its standard output.
  const std::string tool = std::string(LUNTAR_DATES_BINARY) + " --format pdf 1989";
  // With -e, script passes on the tool's own exit status, and -c names the command to run. Its
  // transcript goes to /dev/null, while what the terminal showed reaches the redirected output.
  // The tool's path stands bare, as the whole command is already inside single quotes.
  const std::string command =
      "script -qec " + Quoted(tool) + " /dev/null >" + Quoted(Out()) + " 2>&1";
  const int wait = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, 2);
  const std::string shown = ReadFile(Out());
  EXPECT_NE(shown.find("a PDF is not for the terminal"), std::string::npos) << shown;
  // The refusal has to come before the first byte of the PDF.
  EXPECT_EQ(shown.find("%PDF"), std::string::npos);
}

}  // namespace
}  // namespace luntar::test_support
