// Runs the built luntar-dates through /bin/sh to check what only a real
// process shows: exit statuses, the split of stdout and stderr, and write
// failures on a full device or a closed pipe.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "cli/dates_output.h"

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
  // ctest runs the tests in parallel processes, so each gets its own files.
  void SetUp() override {
    prefix_ = testing::TempDir() + "luntar_dates_" + std::to_string(getpid()) + "_" +
              testing::UnitTest::GetInstance()->current_test_info()->name() + "_";
  }
  void TearDown() override {
    for (const std::string& path : {OutPath(), ErrPath(), StatusPath()}) {
      std::remove(path.c_str());
    }
  }

  std::string OutPath() const { return prefix_ + "out"; }
  std::string ErrPath() const { return prefix_ + "err"; }
  std::string StatusPath() const { return prefix_ + "status"; }
  static std::string Binary() { return Quoted(LUNTAR_DATES_BINARY); }

  // A non-empty `stdoutTarget` replaces the captured file as standard output;
  // `shellSetUp` runs first in the same shell (a ulimit).
  ProcessResult Start(const std::string& arguments, const std::string& stdoutTarget = "",
                      const std::string& shellSetUp = "") const {
    const std::string target = stdoutTarget.empty() ? Quoted(OutPath()) : stdoutTarget;
    const std::string command = shellSetUp + Binary() + " " + arguments + " >" + target +
                                " 2>" + Quoted(ErrPath());
    std::remove(OutPath().c_str());
    const int wait = std::system(command.c_str());
    ProcessResult run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.out = ReadFile(OutPath());
    run.err = ReadFile(ErrPath());
    return run;
  }

 private:
  std::string prefix_;
};

TEST_F(BinaryTest, WritesTheListingAndSucceeds) {
  const ProcessResult run = Start("1989 1990");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, DatesText({OutputFormat::Plain, 1989, 1990}));
  EXPECT_EQ(run.err, "");
}

TEST_F(BinaryTest, HelpAndVersionGoToStandardOutput) {
  const ProcessResult help = Start("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: luntar-dates [--csv] FIRST [LAST]\n")) << help.out;
  const ProcessResult version = Start("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "luntar-dates 1.11\n");
}

TEST_F(BinaryTest, BadArgumentsGiveStatusTwoAndOneLineOnStandardError) {
  for (const char* arguments : {"", "0", "--bogus 1989", "1989 500BC", "4000BC"}) {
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
  EXPECT_EQ(run.err, "luntar-dates: '\\x1b]0;x\\x07\\x9b2J' is not a year "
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

TEST_F(BinaryTest, ClosedPipeGivesStatusOneWithAMessage) {
  // head leaves after one line; the status of luntar-dates itself is kept
  // in a file, since a POSIX shell reports only the last one of a pipeline.
  const std::string command = "{ " + Binary() + " 3761BC 9999 2>" + Quoted(ErrPath()) +
                              "; echo $? >" + Quoted(StatusPath()) + "; } | head -n 1 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(StatusPath()), "1\n");
  EXPECT_TRUE(ReadFile(ErrPath()).starts_with("luntar-dates: cannot write the output: "));
}

}  // namespace
}  // namespace luntar::cli
