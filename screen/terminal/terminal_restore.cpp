#include "screen/terminal/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace luntar::screen::backend {
namespace {

// Every signal whose default action ends the process, with or without a core
// dump, apart from the real-time ones; SIGKILL cannot be caught.
constexpr std::array FixedSignals{
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,  SIGXFSZ,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

// Signal numbers run from 1 to below NSIG; the real-time ones end there too.
constexpr int SignalLimit = NSIG;
constexpr std::size_t MaxRestoredSignals = FixedSignals.size() + SignalLimit;

struct SignalList {
  std::array<int, MaxRestoredSignals> numbers{};
  std::size_t count = 0;
};

SignalList MakeRestoredSignals() {
  SignalList list;
  for (const int signalNumber : FixedSignals) list.numbers[list.count++] = signalNumber;
  for (int signalNumber = SIGRTMIN; signalNumber <= SIGRTMAX && signalNumber < SignalLimit;
       ++signalNumber) {
    list.numbers[list.count++] = signalNumber;
  }
  return list;
}

// Filled by the first InstallRestoreHandlers, before any handler can run.
SignalList restoredSignals;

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
// Indexed by signal number.
std::array<Installed, SignalLimit> installedActions{};

bool IsValidSignal(int signalNumber) { return signalNumber > 0 && signalNumber < SignalLimit; }

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal is gone (SIGHUP): nothing left to restore
    data += written;
    length -= static_cast<std::size_t>(written);
  }
}

// A fault raised by the processor comes back by itself when the faulting
// instruction runs again, now under the previous action (which may be a
// sanitizer's, reporting the real fault). Every other signal, whether sent
// by kill or by the kernel (a timer, a file-size limit, a breakpoint that
// does not run again), has to be sent again.
bool ComesBackByItself(int signalNumber, const siginfo_t* info) {
  const bool fault = signalNumber == SIGSEGV || signalNumber == SIGBUS || signalNumber == SIGFPE ||
                     signalNumber == SIGILL;
  return fault && info != nullptr && info->si_code > 0;
}

void OnSignal(int signalNumber, siginfo_t* info, void*) {
  const int savedErrno = errno;
  RestoreNow();
  const auto slot = static_cast<std::size_t>(signalNumber);
  if (IsValidSignal(signalNumber) && installedActions[slot].installed) {
    sigaction(signalNumber, &installedActions[slot].previous, nullptr);
  } else {
    signal(signalNumber, SIG_DFL);
  }
  // Blocked until this handler returns, then delivered under that action.
  if (!ComesBackByItself(signalNumber, info)) raise(signalNumber);
  errno = savedErrno;
}

}  // namespace

std::span<const int> RestoredSignals() {
  if (restoredSignals.count == 0) restoredSignals = MakeRestoredSignals();
  return {restoredSignals.numbers.data(), restoredSignals.count};
}

void InstallRestoreHandlers() {
  const std::span<const int> signals = RestoredSignals();
  struct sigaction action {};
  action.sa_sigaction = OnSignal;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  // One restore at a time: a second signal waits until the first is handled.
  for (const int signalNumber : signals) sigaddset(&action.sa_mask, signalNumber);

  for (const int signalNumber : signals) {
    if (!IsValidSignal(signalNumber)) continue;
    Installed& entry = installedActions[static_cast<std::size_t>(signalNumber)];
    if (entry.installed) continue;
    struct sigaction previous {};
    if (sigaction(signalNumber, nullptr, &previous) != 0) continue;
    const bool ignored = (previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN;
    if (ignored) continue;  // e.g. SIGHUP under nohup
    entry.previous = previous;
    entry.installed = sigaction(signalNumber, &action, nullptr) == 0;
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
  for (int signalNumber = 1; signalNumber < SignalLimit; ++signalNumber) {
    Installed& entry = installedActions[static_cast<std::size_t>(signalNumber)];
    if (!entry.installed) continue;
    sigaction(signalNumber, &entry.previous, nullptr);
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
