// Fuzz target over the real terminal's input side: the fuzzer's bytes are
// typed into the ncursesw terminal through a pseudo-terminal, as a user's
// terminal would send them, and read back as the program reads its keys.
//
// Input: the first byte chooses the setting, the rest are what is typed.
//   bit 0      locale: C.UTF-8 (0) or C (1)
//   bits 1-2   TERM: xterm-256color, tmux-256color, screen, linux
//   bits 3-4   both set: the bytes are typed in two halves 60 ms apart
//              while the keys are read, so that an Esc or a character cut
//              at the split is left waiting past the escape delay
//   bit 5      the terminal is opened with the mouse on
//   bit 6      the rest is a script of keys and mouse reports (below), and
//              exactly its keys and clicks must arrive; else the rest is
//              typed as it is
// Byte 01 (Ctrl-A) is left out of the typed bytes: it opens the end mark.
//
// A script is a run of steps, each a byte that chooses one and the bytes it
// takes (missing ones read as 0):
//   a key (a letter, a digit, a blank or Enter), from the next byte;
//   an SGR or an X10 mouse report: a button (from a table of presses,
//     releases, the wheel and drags), a column and a row;
//   such a report cut short after its Esc, then a pause past twice the
//     escape delay (at most MostPauses of them), before the step after it;
//   an SGR report made overlong by up to a thousand parameter bytes.
// Whole reports are typed with no pause around them, so that keys and
// reports run together as in a burst. The keys must arrive in order, and
// while the mouse is on the clicks and turns of the wheel among them; no
// byte of any report may arrive as a key.
//
// Each input opens the terminal (OpenTerminal, as the program does, on the
// pseudo-terminal made standard input and output), types its bytes and then
// the end mark Ctrl-A q t, and reads keys the program's way (a frame is
// presented before every read) until the end mark arrives. Checked: the end
// mark arrives, whole and in order, after at most one key per byte typed;
// no mouse event arrives while the mouse is off; every input is taken in
// bounded time (a watchdog aborts after 10 s); closing the terminal gives
// back the modes it had before. Ctrl-A is no byte of any key sequence, so
// whatever the bytes before it left begun (an escape sequence, a character)
// is ended by it.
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
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "screen/terminal.h"
#include "screen/terminal/ncurses_terminal.h"
#include "screen/types.h"

namespace {

using luntar::fuzz::Check;
using luntar::screen::KeyPress;
using luntar::screen::MouseAction;
using luntar::screen::MouseEvent;

constexpr std::uint8_t EndMarkLead = 0x01;
constexpr KeyPress EndMark[] = {{EndMarkLead, 0}, {'q', 0}, {'t', 0}};
// The kernel keeps 4096 bytes of unread input on a terminal; more would block
// the write while this same thread is the reader.
constexpr std::size_t LongestTyping = 2048;
constexpr auto SplitPause = std::chrono::milliseconds(60);
// After a sequence cut short, ncurses waits the escape delay (25 ms) for the
// rest of what might be a key, then the decoder as long again for the rest
// of the sequence: a key typed sooner is taken as its end. The pause is
// well past both, even on a machine that keeps the reader waiting.
constexpr auto CutPause = std::chrono::milliseconds(150);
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
  if (key.IsMouse()) {
    return "{mouse " + std::to_string(static_cast<int>(key.mouse)) + " at " +
           std::to_string(key.at.row) + "," + std::to_string(key.at.column) + "}";
  }
  return "{" + std::to_string(key.code) + "," + std::to_string(key.scan) + "}";
}

// The runs as C string literals, a pause between them.
std::string Escaped(const std::vector<std::string>& runs) {
  std::string text;
  for (const std::string& run : runs) {
    if (!text.empty()) text += " (pause) ";
    text += '"';
    for (const char c : run) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
        text += c;
      } else {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        text += escape;
      }
    }
    text += '"';
  }
  return text;
}

// What an input types: runs of bytes with a pause past the escape delay
// between them, and, for a script, the keys that must arrive.
struct Typing {
  std::vector<std::string> runs{std::string()};
  bool script = false;
  std::vector<KeyPress> expected;  // mouse events among them only count while the mouse is on
  std::size_t Size() const {
    std::size_t size = 0;
    for (const std::string& run : runs) size += run.size();
    return size;
  }
};

// The fuzzer's bytes, read by a script; 0 once they run out.
class ScriptBytes {
 public:
  ScriptBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Done() const { return at_ >= size_; }
  std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr int MostPauses = 3;
constexpr std::string_view ScriptKeys = "abcdefghijklmnopqrstuvwxyz0123456789 \r";

struct ScriptButton {
  int code;      // xterm's button number; X10 sends a release as 3
  bool pressed;  // SGR's M, else m
  std::optional<MouseAction> action;
};
constexpr ScriptButton ScriptButtons[] = {
    {0, true, MouseAction::LeftClick},
    {0, false, std::nullopt},
    {64, true, MouseAction::WheelUp},
    {65, true, MouseAction::WheelDown},
    {2, true, std::nullopt},
    {32, true, std::nullopt},
    {4 | 16, true, MouseAction::LeftClick},
    {1, true, std::nullopt},
};

// A whole report at a 1-based terminal cell, which on the 80 x 25
// pseudo-terminal is the same screen position.
std::string Report(const ScriptButton& button, bool x10, int column, int row) {
  if (x10) {
    const int code = button.pressed ? button.code : 3;
    return std::string("\033[M") + static_cast<char>(32 + code) + static_cast<char>(32 + column) +
           static_cast<char>(32 + row);
  }
  return "\033[<" + std::to_string(button.code) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + (button.pressed ? "M" : "m");
}

Typing ScriptTyping(ScriptBytes bytes) {
  Typing typing;
  typing.script = true;
  int pauses = 0;
  while (!bytes.Done() && typing.Size() < LongestTyping - 1100) {
    const std::uint8_t step = bytes.Next();
    std::string& run = typing.runs.back();
    switch (step % 6) {
      case 0:
      case 1: {
        const char key = ScriptKeys[bytes.Next() % ScriptKeys.size()];
        run += key;
        typing.expected.push_back(KeyPress{static_cast<std::uint8_t>(key), 0});
        break;
      }
      case 2:
      case 3:
      case 4: {
        const ScriptButton& button = ScriptButtons[bytes.Next() % std::size(ScriptButtons)];
        const bool x10 = (step & 0x10) != 0;
        // X10 reaches column and row 223 at most; SGR well beyond the screen.
        const int column = 1 + bytes.Next() % (x10 ? 223 : 256);
        const int row = 1 + bytes.Next() % (x10 ? 223 : 256);
        const std::string report = Report(button, x10, column, row);
        if (step % 6 == 4) {  // cut short
          if (pauses == MostPauses) break;
          run += report.substr(0, 2 + bytes.Next() % (report.size() - 2));
          typing.runs.emplace_back();
          ++pauses;
          break;
        }
        run += report;
        if (button.action) typing.expected.push_back(MouseEvent(*button.action, row, column));
        break;
      }
      case 5: {  // overlong: more fields than three, or a number beyond any screen
        const std::size_t length = 7 + 4 * static_cast<std::size_t>(bytes.Next());
        run += (step & 0x10) != 0 ? "\033[<0;" + std::string(length, '9') + ";5M"
                                  : "\033[<" + std::string(length / 2 * 2, ';') + "5M";
        break;
      }
      default: break;
    }
  }
  return typing;
}

Typing RawTyping(const std::uint8_t* data, std::size_t size, bool split) {
  Typing typing;
  std::string typed;
  for (std::size_t i = 0; i < size && typed.size() < LongestTyping; ++i) {
    if (data[i] != EndMarkLead) typed += static_cast<char>(data[i]);
  }
  if (split) {
    typing.runs = {typed.substr(0, typed.size() / 2), typed.substr(typed.size() / 2)};
  } else {
    typing.runs = {typed};
  }
  return typing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  SetUpOnce();
  const std::uint8_t setting = data[0];
  setenv("LC_ALL", (setting & 1) != 0 ? "C" : "C.UTF-8", 1);
  setenv("TERM", TerminalTypes[(setting >> 1) & 3], 1);
  const bool split = (setting & 0x18) == 0x18;
  const bool mouse = (setting & 0x20) != 0;
  Typing typing = (setting & 0x40) != 0 ? ScriptTyping(ScriptBytes(data + 1, size - 1))
                                        : RawTyping(data + 1, size - 1, split);
  typing.runs.back() += "\001qt";

  deadline = NowMilliseconds() + std::chrono::milliseconds(Watchdog).count();
  stage = "opening";
  tcflush(STDIN_FILENO, TCIFLUSH);
  std::string error;
  const itimerval stopped{};
  itimerval running{};
  setitimer(ITIMER_REAL, &stopped, &running);
  luntar::screen::TerminalOptions options;
  options.mouse = mouse;
  auto terminal = luntar::screen::OpenTerminal(error, options);
  sigaction(SIGALRM, &fuzzerAlarm, nullptr);
  setitimer(ITIMER_REAL, &running, nullptr);
  Check(terminal != nullptr, "the terminal did not open", error);
  const luntar::screen::CellBuffer cells;
  const luntar::screen::CursorState cursor;
  terminal->Present(cells, cursor);

  stage = "typing";
  std::thread typist;
  if (typing.runs.size() > 1) {  // typed while the keys are read, so that the pauses are seen
    typist = QuietThread([&typing] {
      for (std::size_t i = 0; i < typing.runs.size(); ++i) {
        if (i > 0) std::this_thread::sleep_for(typing.script ? CutPause : SplitPause);
        Type(typing.runs[i]);
      }
    });
  } else {
    Type(typing.runs.front());
  }

  stage = "reading";
  const std::size_t typedBytes = typing.Size() - std::size(EndMark);
  std::vector<KeyPress> keys;
  keysSoFar = 0;
  for (;;) {
    terminal->Present(cells, cursor);
    const KeyPress key = terminal->ReadKey();
    if (key == EndMark[0]) break;
    keys.push_back(key);
    keysSoFar = keys.size();
    Check(keys.size() <= typedBytes, "more keys than bytes typed", Describe(key));
    Check(!key.IsMouse() || terminal->MouseReports(), "a mouse event while the mouse is off",
          Describe(key));
  }
  if (typing.script) {
    std::string expected, read;
    for (const KeyPress& key : typing.expected) {
      if (!key.IsMouse() || terminal->MouseReports()) expected += Describe(key);
    }
    for (const KeyPress& key : keys) read += Describe(key);
    Check(read == expected, "the script's keys and clicks did not arrive as typed",
          "typed    " + Escaped(typing.runs) + "\n  expected " + expected + "\n  read     " + read);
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
