#include "process/start_up.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace luntar::process {

void OpenClosedStandardDescriptors() {
  // In rising order: open() then takes the lowest free number, the one checked.
  constexpr std::array StandardDescriptors{STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO};
  for (const int descriptor : StandardDescriptors) {
    if (::fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    const int access = descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY;
    int opened = -1;
    do {
      opened = ::open("/dev/null", access | O_NOCTTY);
    } while (opened < 0 && errno == EINTR);
    // Without /dev/null there is nothing better to put there.
    if (opened < 0) return;
    if (opened != descriptor) {
      ::dup2(opened, descriptor);
      ::close(opened);
    }
  }
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

void PrepareProcess() {
  OpenClosedStandardDescriptors();
  IgnoreFileSizeSignal();
}

}  // namespace luntar::process
