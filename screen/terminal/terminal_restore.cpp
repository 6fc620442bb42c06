#include "screen/terminal/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace luntar::screen::backend {
namespace {

constexpr std::array<int, 9> HandledSignals{SIGHUP,  SIGINT,  SIGTERM, SIGQUIT, SIGSEGV,
                                            SIGABRT, SIGBUS,  SIGFPE,  SIGILL};

// Written once before arming and read only by RestoreNow, so the handlers
// never see a half-written plan.
char sequence[RestoreSequenceCapacity];
std::size_t sequenceLength = 0;
termios savedModes{};
int terminalFd = -1;
volatile std::sig_atomic_t armed = 0;

struct Installed {
  bool installed = false;
  struct sigaction previous {};
};
std::array<Installed, HandledSignals.size()> installedActions{};

std::size_t SlotOf(int signalNumber) {
  return static_cast<std::size_t>(std::find(HandledSignals.begin(), HandledSignals.end(), signalNumber) -
                                  HandledSignals.begin());
}

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone (SIGHUP): nothing left to restore
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

void OnSignal(int signalNumber, siginfo_t* info, void*) {
  const int savedErrno = errno;
  RestoreNow();
  const std::size_t slot = SlotOf(signalNumber);
  if (slot < installedActions.size()) {
    sigaction(signalNumber, &installedActions[slot].previous, nullptr);
  } else {
    signal(signalNumber, SIG_DFL);
  }
  // A fault raised by the processor comes back when the faulting instruction
  // runs again, now under the previous action; one sent by kill or raise
  // has to be sent again.
  if (info == nullptr || info->si_code <= 0) raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

void InstallRestoreHandlers() {
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  // One restore at a time: a second signal waits until the first is handled.
  for (const int signalNumber : HandledSignals) sigaddset(&action.sa_mask, signalNumber);

  for (std::size_t slot = 0; slot < HandledSignals.size(); ++slot) {
    Installed& entry = installedActions[slot];
    if (entry.installed) continue;
    struct sigaction previous {};
    sigaction(HandledSignals[slot], nullptr, &previous);
    const bool ignored = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN;
    if (ignored) continue;  // e.g. SIGHUP under nohup
    entry.previous = previous;
    entry.installed = sigaction(HandledSignals[slot], &action, nullptr) == 0;
  }
}

void ArmRestore(int fd, const termios& modes, std::string_view text) {
  armed = 0;
  sequenceLength = std::min(text.size(), RestoreSequenceCapacity);
  std::copy_n(text.begin(), sequenceLength, sequence);
  savedModes = modes;
  terminalFd = fd;
  armed = 1;
}

void RemoveRestoreHandlers() {
  armed = 0;
  for (std::size_t slot = 0; slot < HandledSignals.size(); ++slot) {
    Installed& entry = installedActions[slot];
    if (!entry.installed) continue;
    sigaction(HandledSignals[slot], &entry.previous, nullptr);
    entry.installed = false;
  }
}

void RestoreNow() {
  if (armed == 0) return;
  armed = 0;
  WriteAll(terminalFd, sequence, sequenceLength);
  tcsetattr(terminalFd, TCSANOW, &savedModes);
}

}  // namespace luntar::screen::backend
