// Runs the built luntar-dates through /bin/sh to check what only a real
// process shows: exit statuses, the split of stdout and stderr, and write
// failures on a full device or a closed pipe.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "calendar/day_number.h"
#include "cli/csv_format.h"
#include "cli/dates_output.h"
#include "cli/next_holy_day.h"
#include "tests/place/system_zones.h"
#include "tests/support/scratch_folder.h"

namespace luntar::cli {
namespace {

struct ProcessResult {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

class BinaryTest : public testing::Test {
 protected:
  std::string Folder() const { return scratch_.Path().string(); }
  std::string OutPath() const { return Folder() + "/out"; }
  std::string ErrPath() const { return Folder() + "/err"; }
  std::string StatusPath() const { return Folder() + "/status"; }
  static std::string Binary() { return Quoted(LUNTAR_DATES_BINARY); }

  // A non-empty `stdoutTarget` replaces the captured file as standard output
  // ("/dev/full", or "&-" to close it); `shellSetUp` goes first on the same
  // command line (a ulimit, or variables for the environment), and a
  // non-empty `program` runs in place of luntar-dates.
  ProcessResult Start(const std::string& arguments, const std::string& stdoutTarget = "",
                      const std::string& shellSetUp = "", const std::string& program = "") const {
    const std::string target = stdoutTarget.empty() ? Quoted(OutPath()) : stdoutTarget;
    const std::string command = shellSetUp + (program.empty() ? Binary() : program) + " " +
                                arguments + " >" + target + " 2>" + Quoted(ErrPath());
    std::remove(OutPath().c_str());
    const int wait = std::system(command.c_str());
    ProcessResult run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.out = ReadFile(OutPath());
    run.err = ReadFile(ErrPath());
    return run;
  }

 private:
  // ctest runs the tests in parallel processes, so each gets its own files.
  test_support::ScratchFolder scratch_{"luntar-dates"};
};

TEST_F(BinaryTest, WritesTheListingAndSucceeds) {
  const ProcessResult run = Start("1989 1990");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, DatesText({OutputFormat::Plain, 1989, 1990}));
  EXPECT_EQ(run.err, "");
}

// The whole range in every format, as the threads of the real process build
// it, is the text built in memory on one thread.
TEST_F(BinaryTest, WritesEveryFormatOfTheWholeRange) {
  for (const OutputFormat format :
       {OutputFormat::Plain, OutputFormat::Csv, OutputFormat::Json, OutputFormat::Ics}) {
    const std::string name(InfoOf(format).name);
    const bool ics = format == OutputFormat::Ics;
    const ProcessResult run =
        Start("--format " + name + (ics ? " 1 9999" : " 3761BC 9999"), "", "SOURCE_DATE_EPOCH=0 ");
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_EQ(run.out, DatesText({format, ics ? std::int16_t{1} : std::int16_t{-3761}, 9999}))
        << name;
    EXPECT_EQ(run.err, "") << name;
  }
}

// The year of the local clock, as the shell's date command gives it.
TEST_F(BinaryTest, WithoutAYearWritesTheCurrentYear) {
  const ProcessResult year = Start("", "", "", "date +%Y");
  ASSERT_EQ(year.status, 0);
  const std::string current = year.out.substr(0, year.out.find('\n'));
  for (const char* arguments : {"", "--csv"}) {
    const ProcessResult run = Start(arguments);
    EXPECT_EQ(run.status, 0) << arguments;
    const DatesRequest request{
        std::string(arguments).empty() ? OutputFormat::Plain : OutputFormat::Csv,
        static_cast<std::int16_t>(std::stoi(current)),
        static_cast<std::int16_t>(std::stoi(current))};
    EXPECT_EQ(run.out, DatesText(request)) << arguments;
  }
}

TEST_F(BinaryTest, HelpAndVersionGoToStandardOutput) {
  for (const char* option : {"--help", "-h"}) {
    const ProcessResult help = Start(option);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: luntar-dates [OPTION]... [FIRST [LAST]]\n"))
        << help.out;
    EXPECT_EQ(help.err, "");
  }
  for (const char* option : {"--version", "-V"}) {
    const ProcessResult version = Start(option);
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("luntar-dates 1.11\n")) << version.out;
    EXPECT_EQ(version.err, "");
  }
}

// "-" is standard output, as for every GNU tool: no file of that name is made.
TEST_F(BinaryTest, OutputDashIsStandardOutput) {
  for (const char* arguments : {"--output - 1989", "--output=- 1989", "-o - 1989", "-o- 1989"}) {
    const ProcessResult run = Start(arguments, "", "cd " + Quoted(Folder()) + " && ");
    EXPECT_EQ(run.status, 0) << arguments;
    EXPECT_EQ(run.out, DatesText({OutputFormat::Plain, 1989, 1989})) << arguments;
    EXPECT_EQ(run.err, "") << arguments;
    EXPECT_FALSE(std::filesystem::exists(Folder() + "/-")) << arguments << " made a file '-'";
  }
}

TEST_F(BinaryTest, BadArgumentsGiveStatusTwoAndOneLineOnStandardError) {
  for (const char* arguments : {"0", "--bogus 1989", "1989 500BC", "4000BC", "--format xml",
                                "--format", "--csv --format=json", "--format ics 5BC"}) {
    const ProcessResult run = Start(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_TRUE(run.err.starts_with("luntar-dates: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
  }
}

TEST_F(BinaryTest, ControlBytesOfABadArgumentAreShownEscaped) {
  // ESC ] 0 ; x BEL retitles a terminal, a bare CSI (0x9b) starts a sequence.
  const ProcessResult run = Start("\"$(printf '\\033]0;x\\007\\2332J')\"");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "luntar-dates: '\\x1b]0;x\\x07\\x9b2J' is not a year "
            "(write it as 1989, 1989AD, 500BC or -500)\n");
}

TEST_F(BinaryTest, FullDeviceGivesStatusOneWithAMessage) {
  const ProcessResult run = Start("1989", "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.starts_with("luntar-dates: cannot write the output: ")) << run.err;
}

// Without SIGXFSZ ignored, the limit would end the process by the signal.
TEST_F(BinaryTest, FileSizeLimitGivesStatusOneWithAMessage) {
  const ProcessResult run = Start("3761BC 9999", "", "ulimit -f 1; ");
  EXPECT_EQ(run.status, 1) << "-1: a signal ended the process";
  EXPECT_EQ(run.err, "luntar-dates: cannot write the output: File too large\n");
  EXPECT_FALSE(run.out.empty());
}

// A closed standard output is taken by /dev/null at start-up, but in a way
// that still fails: the listing is not silently thrown away.
TEST_F(BinaryTest, ClosedStandardOutputIsStillAFailedWrite) {
  const ProcessResult run = Start("1989", "&-");  // ">&-"
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "luntar-dates: cannot write the output: Bad file descriptor\n");
}

// A reader that leaves early (head) has what it wanted: as for any filter,
// the writer stops without a word, with the status of a death by SIGPIPE.
// The status of luntar-dates itself is kept in a file, since a POSIX shell
// reports only the last one of a pipeline.
TEST_F(BinaryTest, ClosedPipeStopsSilentlyWithStatus141) {
  for (const char* format : {"plain", "csv", "json", "ics"}) {
    const std::string years = std::string(format) == "ics" ? " 1 9999" : " 3761BC 9999";
    const std::string command = "{ " + Binary() + " --format " + format + years + " 2>" +
                                Quoted(ErrPath()) + "; echo $? >" + Quoted(StatusPath()) +
                                "; } | head -n 1 >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadFile(StatusPath()), "141\n") << format;
    EXPECT_EQ(ReadFile(ErrPath()), "") << format;
  }
}

// iCalendar events carry the moment they were made; with SOURCE_DATE_EPOCH
// set, that is the moment it names, so the same command gives the same bytes.
TEST_F(BinaryTest, SourceDateEpochMakesIcsReproducible) {
  const ProcessResult first = Start("--format ics 2025", "", "SOURCE_DATE_EPOCH=1700000000 ");
  const ProcessResult second = Start("--format ics 2025", "", "SOURCE_DATE_EPOCH=1700000000 ");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.out, second.out);
  EXPECT_NE(first.out.find("\r\nDTSTAMP:20231114T221320Z\r\n"), std::string::npos);

  const ProcessResult bad = Start("--format ics 2025", "", "SOURCE_DATE_EPOCH=yesterday ");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_TRUE(bad.err.starts_with("luntar-dates: SOURCE_DATE_EPOCH ")) << bad.err;
  // Only iCalendar has a time stamp; the other formats do not look at it.
  EXPECT_EQ(Start("--csv 2025", "", "SOURCE_DATE_EPOCH=yesterday ").status, 0);
}

// Out of memory in every format, to standard output and to a file: one line
// on standard error and status 1 (not the C++ run-time's abort), the file
// being replaced left as it was and nothing left beside it. The preloaded
// allocator refuses every request from 16 kB on, which each format's text
// buffers and the print helper's PDF ask for, and C++ allocations then
// throw std::bad_alloc, on whichever thread they happen.
TEST_F(BinaryTest, OutOfMemoryGivesStatusOneAndOneLine) {
  // A sanitizer's run-time lets the library come before it only when told.
  const std::string outOfMemory =
      "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\" LD_PRELOAD=" +
      Quoted(FAILING_ALLOCATION_LIBRARY) + " FAILING_ALLOCATION_FROM_BYTES=16384 ";
  std::string folderTemplate = testing::TempDir() + "luntar_dates_memory_XXXXXX";
  ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
  const std::filesystem::path folder = folderTemplate;
  const std::filesystem::path kept = folder / "holy-days";
  for (const std::string format : {"plain", "csv", "json", "ics", "pdf"}) {
    const std::string arguments = "--format " + format + " 1 9999";
    const ProcessResult run = Start(arguments, "", outOfMemory);
    EXPECT_EQ(run.status, 1) << format << ": -1 is a death by a signal (the abort)";
    EXPECT_TRUE(run.err.starts_with("luntar-dates: ") && run.err.ends_with(": out of memory\n") &&
                std::count(run.err.begin(), run.err.end(), '\n') == 1)
        << format << ": " << run.err;

    std::ofstream(kept) << "the listing before\n";
    const ProcessResult replacing =
        Start("--output " + Quoted(kept) + " " + arguments, "", outOfMemory);
    EXPECT_EQ(replacing.status, 1) << format;
    EXPECT_EQ(replacing.err,
              "luntar-dates: " +
                  std::string(format == "pdf" ? "cannot write " + kept.string() + ": " : "") +
                  "out of memory\n")
        << format;
    EXPECT_EQ(ReadFile(kept), "the listing before\n") << format;
    const auto entries = std::distance(std::filesystem::directory_iterator(folder),
                                       std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1) << format << ": a temporary file was left beside the listing";
  }
  std::filesystem::remove_all(folder);
}

// The place comes from --place, else from LUNTAR_PLACE; an empty variable
// is no place, and every format then stays as it was.
TEST_F(BinaryTest, ThePlaceComesFromTheOptionElseTheEnvironment) {
  const std::string header = std::string(CsvHeader) + ",begins,ends\n";
  const ProcessResult fromVariable = Start("--csv 2027", "", "LUNTAR_PLACE=Asia/Jerusalem ");
  EXPECT_EQ(fromVariable.status, 0) << fromVariable.err;
  EXPECT_TRUE(fromVariable.out.starts_with(header)) << fromVariable.out.substr(0, 200);
  EXPECT_NE(fromVariable.out.find("+03:00"), std::string::npos);
  const ProcessResult optionWins =
      Start("--place America/Chicago --csv 2027", "", "LUNTAR_PLACE=Asia/Jerusalem ");
  EXPECT_EQ(optionWins.status, 0) << optionWins.err;
  EXPECT_NE(optionWins.out.find("-05:00"), std::string::npos);
  EXPECT_EQ(optionWins.out.find("+03:00"), std::string::npos);
  const ProcessResult emptyVariable = Start("--csv 2027", "", "LUNTAR_PLACE= ");
  EXPECT_EQ(emptyVariable.out, DatesText({OutputFormat::Csv, 2027, 2027}));
}

// Refused with one line and status 2 before anything is written: nothing
// on standard output, and the file of --output as it was.
TEST_F(BinaryTest, ABadPlaceIsRefusedBeforeAnythingIsWritten) {
  const std::string kept = OutPath() + ".kept";
  for (const std::string place :
       {"Europe/Atlantis", "95,10,Europe/Berlin", "abc,10,UTC", "31,35", "Etc/UTC", ""}) {
    std::ofstream(kept) << "the listing before\n";
    const ProcessResult run =
        Start("--place '" + place + "' --csv --output " + Quoted(kept) + " 2027");
    EXPECT_EQ(run.status, 2) << place;
    EXPECT_EQ(run.out, "") << place;
    EXPECT_TRUE(run.err.starts_with("luntar-dates: --place '" + place + "': ") &&
                std::count(run.err.begin(), run.err.end(), '\n') == 1)
        << place << ": " << run.err;
    EXPECT_EQ(ReadFile(kept), "the listing before\n") << place;
  }
  std::remove(kept.c_str());
  const ProcessResult variable = Start("--next", "", "LUNTAR_PLACE=Nowhere ");
  EXPECT_EQ(variable.status, 2);
  EXPECT_TRUE(variable.err.starts_with("luntar-dates: LUNTAR_PLACE 'Nowhere': ")) << variable.err;
}

// --next answers for the moment of the run: the Holy Day that the same
// search gives for a moment just before it or just after.
TEST_F(BinaryTest, NextIsForTheMomentOfTheRun) {
  const place::SunsetClock clock = test_support::ClockOfPlace("Asia/Jerusalem");
  const auto expected = [&clock](std::int64_t now) {
    const calendar::DayNumber today = calendar::DayNumberOfGregorianDate(clock.MomentAt(now).date);
    return NextHolyDayJson(FindNextHolyDay(now, today, &clock).value(), &clock.PlaceOf());
  };
  const std::int64_t before = std::time(nullptr);
  const ProcessResult run = Start("--next --format json --place Asia/Jerusalem");
  const std::int64_t after = std::time(nullptr);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out == expected(before) || run.out == expected(after)) << run.out;
  const ProcessResult line = Start("--next --place Asia/Jerusalem");
  EXPECT_TRUE(line.out.ends_with(" (Jerusalem)\n") ||
              line.out.find("no sunset") != std::string::npos)
      << line.out;
  EXPECT_EQ(std::count(line.out.begin(), line.out.end(), '\n'), 1);
}

}  // namespace
}  // namespace luntar::cli
