#include "screen/terminal/terminal_restore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/scratch_folder.h"

namespace luntar::screen::backend {
namespace {

constexpr std::string_view Sequence = "\033[?1049l\033[?25h<restored>";
constexpr int ChainedExitStatus = 42;

struct ChildResult {
  std::string output;  // what the child wrote to its terminal
  int status = 0;      // from waitpid
  termios modesAfter{};
};

// Runs `body` in a child on a fresh pseudo-terminal. The child first puts
// the terminal into a full-screen program's modes (no echo, no line mode),
// then installs and arms the restore with the modes it found.
ChildResult RunOnTerminal(const std::function<void()>& body) {
  int master = -1;
  const pid_t child = forkpty(&master, nullptr, nullptr, nullptr);
  if (child == 0) {
    // A test's own handlers (sanitizers') would stand between the signal
    // and its default action.
    for (const int signalNumber : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
      signal(signalNumber, SIG_DFL);
    }
    termios shellModes{};
    tcgetattr(STDOUT_FILENO, &shellModes);
    termios programModes = shellModes;
    cfmakeraw(&programModes);
    tcsetattr(STDOUT_FILENO, TCSANOW, &programModes);
    body();
    _exit(0);
  }
  ChildResult result;
  if (child < 0) return result;
  std::array<char, 256> buffer{};
  for (;;) {
    const ssize_t n = read(master, buffer.data(), buffer.size());
    if (n > 0) {
      result.output.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has gone
    }
  }
  waitpid(child, &result.status, 0);
  tcgetattr(master, &result.modesAfter);
  close(master);
  return result;
}

void InstallAndArm() {
  InstallRestoreHandlers();
  termios shellModes{};
  // The modes the child found are back on the terminal if the restore ran;
  // arm with those the terminal had before the child changed them.
  tcgetattr(STDOUT_FILENO, &shellModes);
  shellModes.c_lflag |= ECHO | ICANON | ISIG;
  shellModes.c_oflag |= OPOST;
  ArmRestore(STDOUT_FILENO, shellModes, Sequence);
}

bool LineModeOn(const termios& modes) {
  return (modes.c_lflag & ECHO) != 0 && (modes.c_lflag & ICANON) != 0 &&
         (modes.c_lflag & ISIG) != 0;
}

struct SignalCase {
  std::string name;
  std::function<void()> end;  // how the child is ended
  int signalNumber;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class RestoreOnSignalTest : public ::testing::TestWithParam<SignalCase> {};

// The terminal gets the restore strings and its modes back, and the process
// still ends by the signal, as the shell expects.
TEST_P(RestoreOnSignalTest, RestoresThenEndsBySameSignal) {
  const SignalCase& c = GetParam();
  const ChildResult result = RunOnTerminal([&c] {
    InstallAndArm();
    c.end();
  });
  ASSERT_TRUE(WIFSIGNALED(result.status)) << "status " << result.status;
  EXPECT_EQ(WTERMSIG(result.status), c.signalNumber);
  EXPECT_NE(result.output.find(Sequence), std::string::npos) << result.output;
  EXPECT_TRUE(LineModeOn(result.modesAfter));
}

void Raise(int signalNumber) { raise(signalNumber); }

// An address in the first page, which is never mapped; not the null
// pointer, which the undefined-behaviour sanitizer would catch first.
void WriteToUnmappedPage() {
  volatile std::uintptr_t address = 16;
  *reinterpret_cast<volatile int*>(address) = 1;
}

// The signals the kernel sends itself, not through kill: if the handler did
// not send them again, the child would go on and end with status 0.
void AfterRealTimer() {
  const itimerval once{{0, 0}, {0, 10'000}};
  setitimer(ITIMER_REAL, &once, nullptr);
  pause();
}

void AfterCpuTimer(int timer) {
  const itimerval once{{0, 0}, {0, 10'000}};
  setitimer(timer, &once, nullptr);
  const std::clock_t start = std::clock();
  while (std::clock() - start < 5 * CLOCKS_PER_SEC) {
  }
}

void BeyondTheFileSizeLimit() {
  const rlimit limit{1, RLIM_INFINITY};
  setrlimit(RLIMIT_FSIZE, &limit);
  std::string name = test_support::TemporaryRoot() + "/luntar-restore-XXXXXX";
  const int file = mkstemp(name.data());
  unlink(name.c_str());
  (void)!write(file, "x", 1);  // fits
  (void)!write(file, "x", 1);  // beyond the limit: SIGXFSZ
}

// A pipe that signals its owner when there is something to read.
void OnAsynchronousInput() {
  int ends[2];
  if (pipe(ends) != 0) return;
  fcntl(ends[0], F_SETOWN, getpid());
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_ASYNC);
  (void)!write(ends[1], "x", 1);
}

// An int3 instruction: the trap comes after it, so it does not run again.
void Breakpoint() {
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("int3");
#else
  raise(SIGTRAP);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Signals, RestoreOnSignalTest,
    ::testing::Values(SignalCase{"Term", [] { Raise(SIGTERM); }, SIGTERM},
                      SignalCase{"HangUp", [] { Raise(SIGHUP); }, SIGHUP},
                      SignalCase{"Interrupt", [] { kill(getpid(), SIGINT); }, SIGINT},
                      SignalCase{"Quit", [] { Raise(SIGQUIT); }, SIGQUIT},
                      SignalCase{"Abort", [] { std::abort(); }, SIGABRT},
                      SignalCase{"SegvSent", [] { Raise(SIGSEGV); }, SIGSEGV},
                      // A real fault comes back when the instruction runs again.
                      SignalCase{"SegvFault", [] { WriteToUnmappedPage(); }, SIGSEGV},
                      SignalCase{"User1", [] { Raise(SIGUSR1); }, SIGUSR1},
                      SignalCase{"User2", [] { Raise(SIGUSR2); }, SIGUSR2},
                      SignalCase{"Alarm", [] { Raise(SIGALRM); }, SIGALRM},
                      SignalCase{"CpuLimit", [] { Raise(SIGXCPU); }, SIGXCPU},
                      SignalCase{"FileSizeLimitSent", [] { Raise(SIGXFSZ); }, SIGXFSZ},
                      SignalCase{"BadSystemCall", [] { Raise(SIGSYS); }, SIGSYS},
                      SignalCase{"TrapSent", [] { Raise(SIGTRAP); }, SIGTRAP},
                      SignalCase{"Power", [] { Raise(SIGPWR); }, SIGPWR},
                      SignalCase{"StackFault", [] { Raise(SIGSTKFLT); }, SIGSTKFLT},
                      SignalCase{"Pipe", [] { Raise(SIGPIPE); }, SIGPIPE},
                      SignalCase{"RealTimeFirst", [] { Raise(SIGRTMIN); }, SIGRTMIN},
                      SignalCase{"RealTimeLast", [] { Raise(SIGRTMAX); }, SIGRTMAX},
                      SignalCase{"RealTimeQueued",
                                 [] { sigqueue(getpid(), SIGRTMIN + 3, sigval{7}); }, SIGRTMIN + 3},
                      SignalCase{"RealTimer", AfterRealTimer, SIGALRM},
                      SignalCase{"VirtualTimer", [] { AfterCpuTimer(ITIMER_VIRTUAL); }, SIGVTALRM},
                      SignalCase{"ProfilingTimer", [] { AfterCpuTimer(ITIMER_PROF); }, SIGPROF},
                      SignalCase{"FileSizeLimit", BeyondTheFileSizeLimit, SIGXFSZ},
                      SignalCase{"AsynchronousInput", OnAsynchronousInput, SIGIO},
                      SignalCase{"Breakpoint", Breakpoint, SIGTRAP}),
    test_support::CaseName{});

// Every signal whose default action ends the process has a handler; those
// that stop, continue or are ignored by default keep their actions.
TEST(TerminalRestoreTest, CoversEverySignalThatEndsTheProcess) {
  const std::set<int> leftAlone{SIGKILL, SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU,
                                SIGCONT, SIGCHLD, SIGURG,  SIGWINCH};
  const ChildResult result = RunOnTerminal([&leftAlone] {
    InstallAndArm();
    for (int signalNumber = 1; signalNumber <= SIGRTMAX; ++signalNumber) {
      if (signalNumber > SIGSYS && signalNumber < SIGRTMIN) continue;  // the C library's own
      struct sigaction action {};
      sigaction(signalNumber, nullptr, &action);
      const bool handled = (action.sa_flags & SA_SIGINFO) != 0;
      if (handled == (leftAlone.count(signalNumber) != 0)) _exit(signalNumber);
    }
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(result.status));
  EXPECT_EQ(WEXITSTATUS(result.status), 0)
      << "wrong action for signal " << WEXITSTATUS(result.status);
}

TEST(TerminalRestoreTest, EveryIgnoredSignalStaysIgnored) {
  const ChildResult result = RunOnTerminal([] {
    for (const int signalNumber : {SIGUSR1, SIGALRM, SIGXFSZ, SIGPIPE, SIGRTMIN}) {
      signal(signalNumber, SIG_IGN);
    }
    InstallAndArm();
    for (const int signalNumber : {SIGUSR1, SIGALRM, SIGXFSZ, SIGPIPE, SIGRTMIN}) {
      raise(signalNumber);
    }
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(result.status)) << "status " << result.status;
  EXPECT_EQ(WEXITSTATUS(result.status), 0);
  EXPECT_EQ(result.output.find(Sequence), std::string::npos);
}

TEST(TerminalRestoreTest, IgnoredSignalStaysIgnored) {
  const ChildResult result = RunOnTerminal([] {
    signal(SIGHUP, SIG_IGN);
    InstallAndArm();
    raise(SIGHUP);
    _exit(0);
  });
  ASSERT_TRUE(WIFEXITED(result.status));
  EXPECT_EQ(WEXITSTATUS(result.status), 0);
  EXPECT_EQ(result.output.find(Sequence), std::string::npos);
}

void ChainedHandler(int) { _exit(ChainedExitStatus); }

TEST(TerminalRestoreTest, HandlerFoundAtInstallRunsAfterTheRestore) {
  const ChildResult result = RunOnTerminal([] {
    signal(SIGTERM, ChainedHandler);
    InstallAndArm();
    raise(SIGTERM);
  });
  ASSERT_TRUE(WIFEXITED(result.status)) << "status " << result.status;
  EXPECT_EQ(WEXITSTATUS(result.status), ChainedExitStatus);
  EXPECT_NE(result.output.find(Sequence), std::string::npos);
}

TEST(TerminalRestoreTest, NothingIsRestoredAfterRemoval) {
  const ChildResult result = RunOnTerminal([] {
    InstallAndArm();
    RemoveRestoreHandlers();
    raise(SIGTERM);
  });
  ASSERT_TRUE(WIFSIGNALED(result.status));
  EXPECT_EQ(WTERMSIG(result.status), SIGTERM);
  EXPECT_EQ(result.output.find(Sequence), std::string::npos);
  EXPECT_FALSE(LineModeOn(result.modesAfter));
}

TEST(TerminalRestoreTest, RestoresOnlyOnce) {
  const ChildResult result = RunOnTerminal([] {
    InstallAndArm();
    RestoreNow();
    RestoreNow();
    raise(SIGTERM);
  });
  const std::size_t first = result.output.find(Sequence);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(result.output.find(Sequence, first + 1), std::string::npos);
}

}  // namespace
}  // namespace luntar::screen::backend
