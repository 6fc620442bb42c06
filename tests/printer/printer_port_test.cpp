// The printer port: where it writes, how a failure becomes a run-time error
// number and its report, that interrupted and partial writes lose nothing,
// and that a failed block leaves no part of itself in a file.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "printer/printer_choice.h"
#include "printer/printer_port.h"
#include "printer/testing/memory_printers.h"
#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;
using printer::FilePrinter;
using printer::PrinterFailure;
namespace errors = printer::printer_errors;

// Drives FilePrinter against real files, links, pipes and devices, then compares the bytes that
// arrived, or the PrinterFailure thrown, with what is expected. Most tests open a printer in an
// inner scope, write through it and read the file back after the scope has closed it. Failures to
// open surface only at a write, so the tests catch them there. Some tests change state of the
// whole process, such as the umask, the environment, a signal handler or a resource limit, and put
// it back before they end. The last tests hold MemoryPrinter to the same rules for lines and
// blocks.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened also reads as an empty string, so a test that expects no bytes
  // has to prove separately that the file exists.
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The test framework builds a new fixture for each test, so files made by one test are not in the
// folder of the next.
class PrinterPortTest : public ::testing::Test {
 protected:
  // The failure of the first write to `printer`, or nullopt when it worked.
  static std::optional<PrinterFailure> FirstWriteFailure(printer::Printer& printer) {
    // Only PrinterFailure is turned into a result. Another exception type passes through and fails
    // the test.
    try {
      printer.WriteLine("Luntar 1");
      return std::nullopt;
    } catch (const PrinterFailure& failure) {
      return failure;
    }
  }

  // Must stay declared before folder, which is initialised from it; members are initialised in the
  // order of their declaration.
  ScratchFolder scratch{"luntar-printer"};
  const fs::path folder = scratch.Path();
};

TEST_F(PrinterPortTest, AppendsLinesWithCarriageReturnAndLineFeed) {
  const fs::path file = folder / "listing.prn";
  // The temporary stream is destroyed at the end of this statement, so its bytes are in the file
  // before the printer opens it.
  std::ofstream(file, std::ios::binary) << "earlier listing\r\n";
  {
    FilePrinter printer(file.string(), true);
    printer.WriteLine("\x1b@");
    // An empty line still sends its carriage return and line feed, which is why two line ends
    // follow the ESC @ in the expected text.
    printer.WriteLine("");
    printer.WriteLine("Holy Days for 31  AD  ");
  }
  EXPECT_EQ(ReadFile(file), "earlier listing\r\n\x1b@\r\n\r\nHoly Days for 31  AD  \r\n");
}

TEST_F(PrinterPortTest, CreatesAMissingFileReadableByAll) {
  const fs::path file = folder / "new.prn";
  // The mask is fixed because it takes bits away from the mode of a new file: under a mask of 077
  // the expected 0644 would come out as 0600.
  const mode_t oldMask = ::umask(022);
  {
    FilePrinter printer(file.string(), true);
    EXPECT_TRUE(printer.IsOpen());
  }
  ::umask(oldMask);
  // The word struct is needed here, since stat is also the name of the function called below.
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0644U);
  // The stat call above has already shown that the file is there, so the empty string means an
  // empty file and not a missing one.
  EXPECT_EQ(ReadFile(file), "") << "opening writes nothing";
}

TEST_F(PrinterPortTest, AFailedOpenIsReportedByTheFirstWrite) {
  const fs::path file = folder / "no such folder" / "x.prn";
  FilePrinter printer(file.string(), true);  // does not throw
  EXPECT_FALSE(printer.IsOpen());
  const auto failure = FirstWriteFailure(printer);
  ASSERT_TRUE(failure);
  // The system reports the same ENOENT for a missing file and a missing folder. The number tells
  // them apart: here the folder is absent, so it is PathNotFound and not FileNotFound.
  EXPECT_EQ(failure->errorNumber, errors::PathNotFound);
  EXPECT_EQ(failure->path, file.string());
  EXPECT_EQ(failure->reason, "No such file or directory");
  // And again by every later one.
  EXPECT_TRUE(FirstWriteFailure(printer));
}

// One path that cannot be written, with the error number its first write must give. createFile is
// passed on to FilePrinter: true for listings that may be made, false for devices that must
// already exist.
struct FailureCase {
  const char* name;
  std::string path;  // relative paths are made inside the test's folder
  bool createFile;
  int errorNumber;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class PrinterFailureTest : public PrinterPortTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrinterFailureTest, GivesTheRunTimeErrorNumber) {
  std::string path = GetParam().path;
  // Looking at the first character needs a path that is not empty. An absolute path such as
  // /dev/full is used as it stands.
  if (path.front() != '/') path = (folder / path).string();
  // The whole set of folders, files and links is made for every case, though each case uses only a
  // part of it. A link can be created while its target is missing, which is what most of these
  // cases need.
  fs::create_directories(folder / "a folder");
  std::ofstream(folder / "a file") << "x";
  fs::create_symlink(folder / "missing" / "listing.prn", folder / "link to a missing folder");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory, so this one also points into the missing folder.
  fs::create_symlink("missing/listing.prn", folder / "relative link to a missing folder");
  fs::create_symlink(folder / "link to a missing folder", folder / "link to that link");
  fs::create_symlink(folder / "missing", folder / "linked missing folder");
  // The folder of this target exists and only the device is absent, so the expected number is
  // FileNotFound. The next link differs only in its folder, which is missing, and must give
  // PathNotFound.
  fs::create_symlink(folder / "a folder" / "lp0", folder / "link to a missing device");
  fs::create_symlink(folder / "missing" / "lp0", folder / "link to a device in a missing folder");
  FilePrinter printer(path, GetParam().createFile);
  // For most cases the open has already failed and the write merely reports it. /dev/full opens
  // normally, and there the write itself fails with ENOSPC.
  const auto failure = FirstWriteFailure(printer);
  ASSERT_TRUE(failure) << path;
  EXPECT_EQ(failure->errorNumber, GetParam().errorNumber) << failure->reason;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PrinterFailureTest,
    ::testing::Values(
        FailureCase{"MissingDevice", "lp0", false, errors::FileNotFound},
        FailureCase{"MissingFolderOnTheWay", "missing/listing.prn", true, errors::PathNotFound},
        FailureCase{"MissingFolderForADevice", "missing/lp0", false, errors::PathNotFound},
        FailureCase{"AFileUsedAsAFolder", "a file/listing.prn", true, errors::PathNotFound},
        FailureCase{"AFolder", "a folder", true, errors::AccessDenied},
        FailureCase{"LinkToAMissingFolder", "link to a missing folder", true, errors::PathNotFound},
        FailureCase{"RelativeLinkToAMissingFolder", "relative link to a missing folder", true,
                    errors::PathNotFound},
        FailureCase{"ChainOfLinksToAMissingFolder", "link to that link", true,
                    errors::PathNotFound},
        FailureCase{"ThroughALinkedMissingFolder", "linked missing folder/listing.prn", true,
                    errors::PathNotFound},
        FailureCase{"LinkToAMissingDevice", "link to a missing device", false,
                    errors::FileNotFound},
        FailureCase{"LinkToADeviceInAMissingFolder", "link to a device in a missing folder", false,
                    errors::PathNotFound},
        FailureCase{"FullDevice", "/dev/full", false, errors::DiskWriteError}),
    test_support::CaseName{});

// open() creates the file a dangling link points to, when its folder is there.
TEST_F(PrinterPortTest, ALinkToAFileNotYetMadeCreatesIt) {
  fs::create_symlink(folder / "listing.prn", folder / "printer");
  {
    FilePrinter printer((folder / "printer").string(), true);
    printer.WriteLine("Luntar 1");
  }
  // Reading the target rather than the link shows that the bytes went through the link to the file
  // it names.
  EXPECT_EQ(ReadFile(folder / "listing.prn"), "Luntar 1\r\n");
}

TEST_F(PrinterPortTest, APipeThatNobodyReadsFailsInsteadOfWaiting) {
  const fs::path pipe = folder / "printer.fifo";
  // No process opens the reading end, so a non-blocking open for writing fails with ENXIO, which
  // RuntimeErrorNumber turns into DeviceWriteFault. With a blocking open this test would hang
  // rather than fail.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  FilePrinter printer(pipe.string(), true);  // would block for ever on a blocking open
  const auto failure = FirstWriteFailure(printer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, errors::DeviceWriteFault);
}

TEST_F(PrinterPortTest, AReadOnlyFileIsAccessDenied) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
  const fs::path file = folder / "read-only.prn";
  std::ofstream(file) << "";
  // This replaces all permission bits, leaving 0400. The file can still be deleted afterwards,
  // because that depends on the permissions of its folder.
  fs::permissions(file, fs::perms::owner_read);
  FilePrinter printer(file.string(), true);
  const auto failure = FirstWriteFailure(printer);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->errorNumber, errors::AccessDenied);
}

// Covers system errors that are awkward to provoke with real files, such as a read-only file
// system or a used-up quota. Several of them share one number: EACCES, EPERM and EROFS all become
// AccessDenied.
TEST(RuntimeErrorNumber, FollowsTheOldConvention) {
  EXPECT_EQ(printer::RuntimeErrorNumber(EACCES, "/x"), errors::AccessDenied);
  EXPECT_EQ(printer::RuntimeErrorNumber(EPERM, "/x"), errors::AccessDenied);
  EXPECT_EQ(printer::RuntimeErrorNumber(EROFS, "/x"), errors::AccessDenied);
  EXPECT_EQ(printer::RuntimeErrorNumber(ENOSPC, "/x"), errors::DiskWriteError);
  EXPECT_EQ(printer::RuntimeErrorNumber(EDQUOT, "/x"), errors::DiskWriteError);
  EXPECT_EQ(printer::RuntimeErrorNumber(EFBIG, "/x"), errors::DiskWriteError);
  EXPECT_EQ(printer::RuntimeErrorNumber(ENOTDIR, "/x"), errors::PathNotFound);
  EXPECT_EQ(printer::RuntimeErrorNumber(EIO, "/x"), errors::DeviceWriteFault);
  EXPECT_EQ(printer::RuntimeErrorNumber(EPIPE, "/x"), errors::DeviceWriteFault);
  EXPECT_EQ(printer::RuntimeErrorNumber(ENXIO, "/x"), errors::DeviceWriteFault);
  // ENOENT is the error whose number depends on the path. A bare name has no folder part that
  // could be missing, so this is FileNotFound.
  EXPECT_EQ(printer::RuntimeErrorNumber(ENOENT, "lp0"), errors::FileNotFound);
}

TEST(RuntimeErrorReport, NamesTheNumberThenThePrinterAndTheReason) {
  const PrinterFailure failure(errors::PathNotFound, "/nonexistent/x", "No such file or directory");
  EXPECT_EQ(printer::RuntimeErrorReport(failure),
            "Runtime error 3\nluntar: printer /nonexistent/x: No such file or directory\n");
}

// The environment as the program reads it at start-up.
TEST(PrinterFromEnvironment, IsTheNamedFileOrElseTheFirstParallelPort) {
  const char* saved = std::getenv(printer::PrinterVariable);
  // The value is copied because the pointer from getenv may no longer be valid once setenv or
  // unsetenv has run.
  const std::optional<std::string> previous =
      saved ? std::optional<std::string>(saved) : std::nullopt;
  const ScratchFolder scratch("luntar-env");
  const fs::path file = scratch.Path() / "listing.prn";
  // Reads the environment anew on each call, so every change below is seen by the next check. The
  // error text is shown only when no choice came back.
  const auto chosenPort = [] {
    std::string error;
    const auto choice =
        printer::ChoosePrinter(printer::SettingsFromEnvironment(std::nullopt), error);
    EXPECT_TRUE(choice) << error;
    // A missing choice or port becomes a readable text, so the comparison fails with a message
    // instead of following a null pointer.
    return choice && choice->port ? choice->port->Path() : std::string("no port");
  };

  ::setenv(printer::PrinterVariable, file.c_str(), 1);
  EXPECT_EQ(chosenPort(), file.string());
  EXPECT_TRUE(fs::exists(file)) << "a named file is created";
  // Without one, the first parallel port: chosen when it exists, and the
  // port to fall back on when CUPS has no default.
  ::unsetenv(printer::PrinterVariable);
  EXPECT_EQ(chosenPort(), "/dev/lp0");
  ::setenv(printer::PrinterVariable, "", 1);
  // A variable set to an empty value counts as not set.
  EXPECT_EQ(chosenPort(), "/dev/lp0");

  fs::remove(file);
  // The environment belongs to the whole process, so later tests would see the change. A variable
  // that was unset before must be removed again, not left empty.
  if (previous) {
    ::setenv(printer::PrinterVariable, previous->c_str(), 1);
  } else {
    ::unsetenv(printer::PrinterVariable);
  }
}

// Atomic because the signal handler changes it while the test may be at any point of its work.
std::atomic<int> interruptions{0};
extern "C" void CountInterruption(int) { interruptions.fetch_add(1); }

// A slow reader on a pipe and a timer that keeps interrupting the writer:
// the write returns early (a short write) or with EINTR, again and again.
TEST(FilePrinterWrite, LosesNothingToInterruptionsAndShortWrites) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Opening the descriptor's entry under /proc gives the printer a write end of its own. The
  // original is closed right after, which leaves the printer holding the only one; otherwise the
  // reader would never see the end of the pipe.
  auto printer = std::make_unique<FilePrinter>("/proc/self/fd/" + std::to_string(ends[1]), false);
  ASSERT_TRUE(printer->IsOpen());
  ::close(ends[1]);

  // The reader thread must not take the timer's signals.
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  // A new thread inherits the signal mask of its creator, so SIGALRM has to be blocked before the
  // reader starts. It is unblocked afterwards in this thread alone, which makes the writer the one
  // that is interrupted.
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
  std::string received;
  std::thread reader([&] {
    char buffer[4096];
    for (;;) {
      const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
      // Zero means that every write end is closed, and a negative result is an error; both end the
      // loop. The short sleep after each read lets the pipe fill up, so the writer has to wait and
      // can be interrupted.
      if (got <= 0) break;
      received.append(buffer, static_cast<std::size_t>(got));
      ::usleep(20);
    }
  });
  pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);

  struct sigaction action {};
  action.sa_handler = CountInterruption;  // no SA_RESTART: the write comes back early
  struct sigaction previous {};
  // The handler must be in place before the timer starts, because the default action of SIGALRM
  // ends the process.
  sigaction(SIGALRM, &action, &previous);
  // The first pair is the repeat interval and the second the first delay, both 200 microseconds. A
  // zero interval would fire once, and a zero delay would not start the timer at all.
  itimerval every{{0, 200}, {0, 200}};
  setitimer(ITIMER_REAL, &every, nullptr);

  std::string line;
  // Four megabytes are far more than a pipe holds, so the line cannot go out in one write.
  // Counting numbers make a lost, repeated or misplaced piece show up in the comparison, which a
  // run of equal characters might hide.
  for (int i = 0; line.size() < 4 * 1024 * 1024; ++i) line += std::to_string(i) + ' ';
  printer->WriteLine(line);
  printer->WriteLine("end");

  // A zero value stops the timer. This comes before the old handler is restored, or a late SIGALRM
  // could meet the default action and end the process.
  itimerval stop{};
  setitimer(ITIMER_REAL, &stop, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  printer.reset();  // closes the pipe, so the reader sees its end
  reader.join();
  ::close(ends[0]);

  EXPECT_GT(interruptions.load(), 0) << "the writer was never interrupted";
  // The 2 is the line end after the long line, and the 5 is the text end with its own line end.
  // The string belongs to the reader thread until the join above, so it is not looked at earlier.
  EXPECT_EQ(received.size(), line.size() + 2 + 5);
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text.
  EXPECT_TRUE(received == line + "\r\nend\r\n");
}

// The file-size limit of this process lowered to `bytes`, with SIGXFSZ
// ignored as the programs ignore it, for the life of the object.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Without this, a write at the limit would raise SIGXFSZ and end the process; ignored, the
    // write fails with EFBIG instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered. The hard limit keeps its saved value, because a process
    // without privileges could not raise it again in the destructor.
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time, possibly after the first restore
  // was meant to hold.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = SIG_DFL;
};

// Makes eleven numbered lines, so that a fragment of a block is easy to recognise. With a
// one-digit number, ten lines take 57 bytes with their line ends and the last takes 58, 628 in
// all.
printer::PrinterBlock NumberedBlock(int number) {
  printer::PrinterBlock block;
  for (int line = 0; line < 11; ++line) {
    block.AddLine("block " + std::to_string(number) + ", line " + std::to_string(line) +
                  std::string(40, '.'));
  }
  return block;
}

// A block that the file system takes only in part (here: up to the file-size
// limit, as a full disk would) is cut off again before the failure is
// reported, so the file ends with the last whole block.
TEST_F(PrinterPortTest, AFailedBlockIsCutBackOutOfTheFile) {
  const fs::path file = folder / "listing.prn";
  const std::string earlier = "an earlier listing\r\n";
  std::ofstream(file, std::ios::binary) << earlier;
  std::string expected = earlier;
  std::optional<PrinterFailure> failure;
  {
    FilePrinter printer(file.string(), true);
    // The earlier text has 20 bytes and each block 628, so three blocks end at 1904. The fourth
    // would end at 2532: 96 of its bytes fit below the limit before the write fails, and those are
    // the ones that must disappear.
    const FileSizeLimit limit(2000);
    for (int number = 0; number < 10 && !failure; ++number) {
      const printer::PrinterBlock block = NumberedBlock(number);
      try {
        printer.WriteBlock(block);
        // Reached only when the whole block was written, so a failed block adds nothing to the
        // expected text.
        expected += block.Bytes();
      } catch (const PrinterFailure& caught) {
        failure = caught;
      }
    }
  }
  ASSERT_TRUE(failure) << "the limit was never reached";
  EXPECT_EQ(failure->errorNumber, errors::DiskWriteError);
  EXPECT_EQ(failure->reason, "File too large");
  // Guards against a pass in which even the first block failed and the file just kept its old
  // text.
  EXPECT_GT(expected.size(), earlier.size()) << "no block fitted below the limit";
  EXPECT_TRUE(ReadFile(file) == expected)
      << "the file holds " << fs::file_size(file) << " bytes, the whole blocks " << expected.size();

  // The next listing is appended on a line of its own.
  FilePrinter again(file.string(), true);
  // The limit ended with the inner scope, so this write can go past 2000 bytes.
  again.WriteLine("next listing");
  EXPECT_TRUE(ReadFile(file) == expected + "next listing\r\n");
}

TEST_F(PrinterPortTest, ABlockIsWrittenWholeAndInOrder) {
  const fs::path file = folder / "listing.prn";
  {
    FilePrinter printer(file.string(), true);
    printer.WriteBlock(printer::PrinterBlock().AddLine("\x1b@").AddLine("title").AddEmptyLines(2));
  }
  EXPECT_EQ(ReadFile(file), "\x1b@\r\ntitle\r\n\r\n\r\n");
}

TEST(MemoryPrinter, KeepsTheBytesAndFailsWhenTold) {
  printer::MemoryPrinter printer;
  // The count is in lines, and the empty line below uses one up like any other: two lines work and
  // the third fails.
  printer.FailAfter(2, errors::DiskWriteError);
  printer.WriteLine("a");
  printer.WriteLine("");
  try {
    printer.WriteLine("c");
    FAIL() << "the third write worked";
  } catch (const PrinterFailure& failure) {
    EXPECT_EQ(failure.errorNumber, errors::DiskWriteError);
  }
  EXPECT_EQ(printer.Bytes(), "a\r\n\r\n");
  EXPECT_EQ(printer.LinesWritten(), 2U);
}

TEST(MemoryPrinter, KeepsNothingOfABlockThatFails) {
  printer::MemoryPrinter printer;
  // The first block uses two of the three lines allowed. The second needs two more, so it fails as
  // a whole, and even its line c, which would still have fitted, must not be kept.
  printer.FailAfter(3, errors::DiskWriteError);
  printer.WriteBlock(printer::PrinterBlock().AddLine("a").AddLine("b"));
  EXPECT_THROW(printer.WriteBlock(printer::PrinterBlock().AddLine("c").AddLine("d")),
               PrinterFailure);
  EXPECT_EQ(printer.Bytes(), "a\r\nb\r\n");
  EXPECT_EQ(printer.LinesWritten(), 2U);
}

}  // namespace
}  // namespace luntar::test_support
