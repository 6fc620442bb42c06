// The start-up checks: closed standard descriptors are taken by /dev/null
// before anything else is opened, in a way that still fails their use.

#include "process/start_up.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"

namespace luntar::process {
namespace {

// Runs `body` in a child process and gives its exit status, or -1 when a
// signal ended it. The child's checks end it with a status naming the check.
int InChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsDevNull(int descriptor) {
  struct stat opened {
  }, devNull{};
  return ::fstat(descriptor, &opened) == 0 && ::stat("/dev/null", &devNull) == 0 &&
         S_ISCHR(opened.st_mode) && opened.st_rdev == devNull.st_rdev;
}

// The child's exit statuses; the descriptor is added to those that name one.
constexpr int Passed = 0;
constexpr int NotReopened = 10;
constexpr int NotDevNull = 20;
constexpr int WriteWorked = 30;
constexpr int ReadWorked = 40;
constexpr int OpenTookAStandardNumber = 50;
constexpr int OpenDescriptorTouched = 60;

struct ClosedCase {
  const char* name;
  std::vector<int> closed;
};

class StandardDescriptorsTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(StandardDescriptorsTest, ClosedOnesAreTakenByDevNullThatRefusesTheirUse) {
  const std::vector<int>& closed = GetParam().closed;
  const int result = InChild([&closed] {
    // What the open ones were, to see that they are left alone.
    std::array<struct stat, 3> before{};
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
      ::fstat(descriptor, &before[static_cast<std::size_t>(descriptor)]);
    }
    for (const int descriptor : closed) ::close(descriptor);
    OpenClosedStandardDescriptors();
    for (int descriptor = 0; descriptor < 3; ++descriptor) {
      const bool wasClosed = std::find(closed.begin(), closed.end(), descriptor) != closed.end();
      if (::fcntl(descriptor, F_GETFD) == -1) return NotReopened + descriptor;
      if (!wasClosed) {
        struct stat now {};
        ::fstat(descriptor, &now);
        const struct stat& was = before[static_cast<std::size_t>(descriptor)];
        if (now.st_ino != was.st_ino || now.st_dev != was.st_dev) {
          return OpenDescriptorTouched + descriptor;
        }
        continue;
      }
      if (!IsDevNull(descriptor)) return NotDevNull + descriptor;
      char byte = 'x';
      if (descriptor == STDIN_FILENO) {
        if (::read(descriptor, &byte, 1) >= 0 || errno != EBADF) return ReadWorked + descriptor;
      } else if (::write(descriptor, &byte, 1) >= 0 || errno != EBADF) {
        return WriteWorked + descriptor;
      }
    }
    // What the program opens next, the printer, gets a number of its own.
    const int printer = ::open("/dev/null", O_WRONLY);
    return printer > STDERR_FILENO ? Passed : OpenTookAStandardNumber;
  });
  EXPECT_EQ(result, Passed);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, StandardDescriptorsTest,
                         ::testing::Values(ClosedCase{"None", {}}, ClosedCase{"Input", {0}},
                                           ClosedCase{"Output", {1}}, ClosedCase{"Error", {2}},
                                           ClosedCase{"OutputAndError", {1, 2}},
                                           ClosedCase{"InputAndError", {0, 2}},
                                           ClosedCase{"All", {0, 1, 2}}),
                         test_support::CaseName{});

TEST(PrepareProcess, AWriteBeyondTheFileSizeLimitFailsInsteadOfKilling) {
  const int result = InChild([] {
    PrepareProcess();
    const rlimit limit{1, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string name = test_support::TemporaryRoot() + "/luntar-start-up-XXXXXX";
    const int file = ::mkstemp(name.data());
    ::unlink(name.c_str());
    if (::write(file, "x", 1) != 1) return 1;
    return ::write(file, "x", 1) < 0 && errno == EFBIG ? Passed : 2;
  });
  EXPECT_EQ(result, Passed) << "-1: a signal ended the process";
}

}  // namespace
}  // namespace luntar::process
