// Fuzz target over the real terminal's input side: the fuzzer's bytes are
// typed into the ncursesw terminal through a pseudo-terminal, as a user's
// terminal would send them, and read back as the program reads its keys.
//
// Input: the first byte chooses the setting, the rest are the bytes typed.
//   bit 0      locale: C.UTF-8 (0) or C (1)
//   bits 1-2   TERM: xterm-256color, tmux-256color, screen, linux
//   bits 3-4   both set: the bytes are typed in two halves 60 ms apart
//              while the keys are read, so that an Esc or a character cut
//              at the split is left waiting past the escape delay
// Byte 01 (Ctrl-A) is left out of the typed bytes: it opens the end mark.
//
// Each input opens the terminal (OpenTerminal, as the program does, on the
// pseudo-terminal made standard input and output), types its bytes and then
// the end mark Ctrl-A q t, and reads keys the program's way (a frame is
// presented before every read) until the end mark arrives. Checked: the end
// mark arrives, whole and in order, after at most one key per byte typed;
// every input is taken in bounded time (a watchdog aborts after 10 s);
// closing the terminal gives back the modes it had before. Ctrl-A is no
// byte of any key sequence, so whatever the bytes before it left begun (an
// escape sequence, a character) is ended by it.
//
// libFuzzer runs every input in one process, so the pseudo-terminal is made
// once, on the first input, and each input gets a fresh ncurses screen on it
// (newterm inside OpenTerminal, delscreen at Close). A thread drains what
// the terminal writes, so that drawing never blocks on a full buffer.
// libFuzzer's -timeout runs on SIGALRM every few seconds; the terminal gives
// itself back on that signal as on every one that would end the process, so
// libFuzzer's timer is stopped while the terminal opens and its own handler
// is put back before the timer runs on. (Holding SIGALRM back in this thread
// is not enough: libFuzzer's own threads would take it.)

#include <fcntl.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "screen/terminal.h"
#include "screen/terminal/ncurses_terminal.h"
#include "screen/types.h"

namespace {

using luntar::fuzz::Check;
using luntar::screen::KeyPress;

constexpr std::uint8_t EndMarkLead = 0x01;
constexpr KeyPress EndMark[] = {{EndMarkLead, 0}, {'q', 0}, {'t', 0}};
// The kernel keeps 4096 bytes of unread input on a terminal; more would block
// the write while this same thread is the reader.
constexpr std::size_t LongestTyping = 2048;
constexpr auto SplitPause = std::chrono::milliseconds(60);
constexpr auto Watchdog = std::chrono::seconds(10);
constexpr const char* TerminalTypes[] = {"xterm-256color", "tmux-256color", "screen", "linux"};

int master = -1;
termios shellModes{};
struct sigaction fuzzerAlarm {};
std::atomic<std::int64_t> deadline{0};  // steady-clock milliseconds; 0: no input running
std::atomic<const char*> stage{""};
std::atomic<std::size_t> keysSoFar{0};

std::int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void DrainOutput() {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n < 0 && errno != EINTR && errno != EAGAIN) return;
  }
}

void WatchTheClock() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::int64_t limit = deadline.load();
    if (limit != 0 && NowMilliseconds() > limit) {
      // What the terminal is left with tells a lost byte from a mode change.
      termios modes{};
      tcgetattr(STDIN_FILENO, &modes);
      int unread = -1;
      ioctl(STDIN_FILENO, FIONREAD, &unread);
      std::fprintf(stderr,
                   "terminal input fuzz: no end after %lld s (%s): %zu keys read, %d bytes unread, "
                   "line mode %s, echo %s\n",
                   static_cast<long long>(std::chrono::seconds(Watchdog).count()), stage.load(),
                   keysSoFar.load(), unread, (modes.c_lflag & ICANON) != 0 ? "on" : "off",
                   (modes.c_lflag & ECHO) != 0 ? "on" : "off");
      std::abort();
    }
  }
}

// A thread that takes no signals.
template <typename Work>
std::thread QuietThread(Work work) {
  sigset_t all{};
  sigset_t before{};
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  std::thread thread(work);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return thread;
}

// The pseudo-terminal becomes standard input and output; the fuzzer keeps
// standard error for its reports.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  int slave = -1;
  winsize size{};
  size.ws_row = luntar::screen::ScreenRows;
  size.ws_col = luntar::screen::ScreenColumns;
  Check(openpty(&master, &slave, nullptr, nullptr, &size) == 0, "openpty failed");
  Check(dup2(slave, STDIN_FILENO) >= 0 && dup2(slave, STDOUT_FILENO) >= 0, "dup2 failed");
  close(slave);
  Check(tcgetattr(STDIN_FILENO, &shellModes) == 0, "tcgetattr failed");
  sigaction(SIGALRM, nullptr, &fuzzerAlarm);
  unsetenv("ESCDELAY");
  unsetenv("NO_COLOR");
  QuietThread(DrainOutput).detach();
  QuietThread(WatchTheClock).detach();
}

void Type(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(master, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    Check(n > 0, "typing into the pseudo-terminal failed");
    done += static_cast<std::size_t>(n);
  }
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag;
}

std::string Describe(const KeyPress& key) {
  return "{" + std::to_string(key.code) + "," + std::to_string(key.scan) + "}";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  SetUpOnce();
  const std::uint8_t setting = data[0];
  setenv("LC_ALL", (setting & 1) != 0 ? "C" : "C.UTF-8", 1);
  setenv("TERM", TerminalTypes[(setting >> 1) & 3], 1);
  const bool split = (setting & 0x18) == 0x18;
  std::string typed;
  for (std::size_t i = 1; i < size && typed.size() < LongestTyping; ++i) {
    if (data[i] != EndMarkLead) typed += static_cast<char>(data[i]);
  }

  deadline = NowMilliseconds() + std::chrono::milliseconds(Watchdog).count();
  stage = "opening";
  tcflush(STDIN_FILENO, TCIFLUSH);
  std::string error;
  const itimerval stopped{};
  itimerval running{};
  setitimer(ITIMER_REAL, &stopped, &running);
  auto terminal = luntar::screen::OpenTerminal(error);
  sigaction(SIGALRM, &fuzzerAlarm, nullptr);
  setitimer(ITIMER_REAL, &running, nullptr);
  Check(terminal != nullptr, "the terminal did not open", error);
  const luntar::screen::CellBuffer cells;
  const luntar::screen::CursorState cursor;
  terminal->Present(cells, cursor);

  stage = "typing";
  std::thread typist;
  if (split) {  // typed while the keys are read, so that the pause is seen
    typist = QuietThread([&typed] {
      Type(typed.substr(0, typed.size() / 2));
      std::this_thread::sleep_for(SplitPause);
      Type(typed.substr(typed.size() / 2) + "\001qt");
    });
  } else {
    Type(typed + "\001qt");
  }

  stage = "reading";
  std::size_t keysRead = 0;
  keysSoFar = 0;
  for (;;) {
    terminal->Present(cells, cursor);
    const KeyPress key = terminal->ReadKey();
    if (key == EndMark[0]) break;
    keysSoFar = ++keysRead;
    Check(keysRead <= typed.size(), "more keys than bytes typed", Describe(key));
  }
  for (std::size_t i = 1; i < std::size(EndMark); ++i) {
    terminal->Present(cells, cursor);
    const KeyPress key = terminal->ReadKey();
    Check(key == EndMark[i], "the end mark did not arrive whole", Describe(key));
  }

  if (typist.joinable()) typist.join();
  stage = "closing";
  terminal->Close();
  termios after{};
  Check(tcgetattr(STDIN_FILENO, &after) == 0 && SameModes(after, shellModes),
        "closing did not give the terminal its modes back");
  deadline = 0;
  return 0;
}
