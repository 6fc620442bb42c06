// Counts the bytes the ncurses terminal sends for typical screen changes,
// under pseudo-terminals of 80 x 25, 100 x 30 and 120 x 40, where the screen
// stands in the middle (TERM=xterm-256color):
//   - a menu move: the highlight moves to the next item of a pull-down box;
//   - a full repaint of a typical screen (after a resize, from a cleared
//     terminal), and the first paint after opening;
//   - a title-like animation: 360 single-cell attribute changes, each
//     followed by a present.
// The goal for a menu move is under 150 bytes at every size. Prints figures;
// times nothing.

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/menu.h"
#include "screen/services.h"
#include "screen/terminal/ncurses_terminal.h"
#include "screen/testing/headless_terminal.h"

namespace {

using namespace luntar::screen;

// A mark the child writes between phases: an APC string, which the parent
// takes out of the byte stream and a terminal would ignore.
constexpr std::string_view MarkStart = "\033_bench:";
constexpr std::string_view MarkEnd = "\033\\";

void Mark(std::string_view label) {
  std::string mark(MarkStart);
  mark.append(label).append(MarkEnd);
  std::string_view rest = mark;
  while (!rest.empty()) {
    const ssize_t written = write(STDOUT_FILENO, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) std::_Exit(3);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The real terminal for presents; scripted keys, each read marking the end
// of the frame before it.
class ScriptedTerminal final : public Terminal {
 public:
  struct Step {
    std::string frameLabel;  // what the frame presented before this read shows
    KeyPress key;
  };

  ScriptedTerminal(Terminal& real, std::deque<Step> steps)
      : real_(real), steps_(std::move(steps)) {}

  void Present(const CellBuffer& cells, const CursorState& cursor) override {
    real_.Present(cells, cursor);
  }
  KeyPress ReadKey() override {
    if (steps_.empty()) throw InputExhausted{};
    const Step step = steps_.front();
    steps_.pop_front();
    Mark(step.frameLabel);
    return step.key;
  }
  void Sleep(int) override {}
  void Beep() override {}
  ColourMode Colours() const override { return real_.Colours(); }
  bool MouseReports() const override { return real_.MouseReports(); }

 private:
  Terminal& real_;
  std::deque<Step> steps_;
};

constexpr KeyPress Down{keys::Extended, keys::Down};
constexpr KeyPress Up{keys::Extended, keys::Up};
constexpr KeyPress Esc{keys::Esc, 0};

struct BenchItem {
  std::string_view name;
  std::string_view help;
};

// A menu shaped like the program's: a bar over the screen and a pull-down
// of six items, each with its help text on row 25.
constexpr std::array<std::string_view, 4> BarItems{"Options", "Information", "The Holy Days",
                                                   "Quit"};
constexpr std::array<BenchItem, 6> PullDownItems{{
    {"Execute", "Find the Holy Days"},
    {"Print", "Print the Holy Days for a range of years"},
    {"Help", "How to use the program"},
    {"About Luntar 1", "Who wrote the program and why"},
    {"Miscellaneous", "A notice"},
    {"Terminate Job", "Leave the program"},
}};
constexpr MenuColours BarColours{0x1F, 0x1F, 0x1F, 0x71, 0x1E, 0x70};
constexpr MenuColours PullDownColours{0x1F, 0x1E, 0x1F, 0x71, 0x1E, 0x70};

MenuHandle BuildMenu(MenuServices& menus) {
  const MenuHandle menu = menus.CreateMenu();
  menus.AddSubMenu(1, 1, 25, Orientation::Horizontal, SingleLineFrameSet, BarColours, "");
  int position = 2;
  for (const std::string_view name : BarItems) {
    menus.AddMenuItem(name, position, 1, 0, "Choose with Enter");
    if (position == 2) {
      menus.AddSubMenu(1, 3, 25, Orientation::Vertical, SingleLineFrameSet, PullDownColours, "");
      int row = 1;
      for (const BenchItem& item : PullDownItems) {
        menus.AddMenuItem(item.name, row, 1, row, item.help);
        ++row;
      }
      menus.EndSubMenu();
    }
    position += static_cast<int>(name.size()) + 3;
  }
  menus.EndSubMenu();
  menus.FinishMenu(menu);
  return menu;
}

// A typical screen: a shaded blue backdrop with a framed, shadowed window of text.
void DrawTypicalScreen(Services& services, WindowHandle& window, Attribute backdropAttribute) {
  const std::string backdrop(ScreenColumns, static_cast<char>(0xB0));
  for (int row = 1; row <= 24; ++row) services.WriteAtAbsolute(backdrop, row, 1, backdropAttribute);
  services.DefineWindow(window, {.left = 10,
                                 .top = 6,
                                 .right = 70,
                                 .bottom = 20,
                                 .framed = true,
                                 .clearOnShow = true,
                                 .windowAttribute = 0x1F,
                                 .frameAttribute = 0x1E,
                                 .headerAttribute = 0x1E,
                                 .header = " Holy Days "});
  services.PopUpWindow(window);
  for (int row = 1; row <= 12; ++row) {
    services.WriteAt("Passover           Wednesday  April     19   1989", row, 3, 0x1F);
  }
}

void RunChild(const winsize& size) {
  setenv("TERM", "xterm-256color", 1);
  unsetenv("NO_COLOR");
  unsetenv("ESCDELAY");
  std::string error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::fprintf(stderr, "bench_terminal_bytes: %s\n", error.c_str());
    std::_Exit(2);
  }
  Mark("open");

  ScriptedTerminal scripted(*terminal,
                            {
                                {"first paint of a typical screen with the menu bar", Down},
                                {"pull-down opened", Down},
                                {"menu move 1 (Execute -> Print)", Down},
                                {"menu move 2 (Print -> Help)", Up},
                                {"menu move 3 (Help -> Print)", Esc},
                                {"pull-down closed", Esc},
                            });
  Services services(scripted);
  services.HideCursor();
  services.WindowShadows = true;
  services.WindowShadowAttribute = 0x08;
  MenuServices menus(services);
  WindowHandle window = nullptr;
  DrawTypicalScreen(services, window, 0x17);
  const MenuHandle menu = BuildMenu(menus);
  std::uint8_t endingKey = 0;
  menus.RunMenu(menu, endingKey);
  services.Present();
  Mark("the same frame presented again");

  // A resize makes the terminal draw everything again from the last frame.
  const winsize larger{size.ws_row, static_cast<unsigned short>(size.ws_col + 20), 0, 0};
  ioctl(STDOUT_FILENO, TIOCSWINSZ, &larger);
  kill(getpid(), SIGWINCH);
  services.Present();
  Mark("full repaint after a resize");

  // Another whole screen over this one: every cell's attribute changes.
  window = services.PopDownWindow();
  DrawTypicalScreen(services, window, 0x47);
  services.Present();
  Mark("a different typical screen over the old one");

  // The title animation: one cell changes its attribute before each present.
  constexpr int AnimatedCells = 360;
  for (int cell = 0; cell < AnimatedCells; ++cell) {
    services.PaintCells(1, 3 + cell / 40, 21 + cell % 40, 0x1E);
    services.Pause(0);
  }
  Mark("animation of 360 cells");

  terminal->Close();
  Mark("close");
  std::_Exit(0);
}

struct Segment {
  std::string label;
  std::size_t bytes;
};

std::vector<Segment> Split(const std::string& output) {
  std::vector<Segment> segments;
  std::size_t from = 0;
  for (;;) {
    const std::size_t start = output.find(MarkStart, from);
    if (start == std::string::npos) break;
    const std::size_t labelStart = start + MarkStart.size();
    const std::size_t end = output.find(MarkEnd, labelStart);
    if (end == std::string::npos) break;
    segments.push_back({output.substr(labelStart, end - labelStart), start - from});
    from = end + MarkEnd.size();
  }
  return segments;
}

int RunOnPseudoTerminal(const char* locale, winsize size) {
  int master = -1;
  std::fflush(stdout);  // or the child, drawing through stdout, would send our figures too
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    std::perror("forkpty");
    return 1;
  }
  if (child == 0) {
    setenv("LC_ALL", locale, 1);
    RunChild(size);
  }
  std::string output;
  std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t n = read(master, buffer.data(), buffer.size());
    if (n > 0) {
      output.append(buffer.data(), static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  int status = 0;
  waitpid(child, &status, 0);
  close(master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the child failed (status %d): %s\n", status, output.c_str());
    return 1;
  }

  std::printf("LC_ALL=%s, TERM=xterm-256color, %d x %d\n", locale, size.ws_col, size.ws_row);
  for (const Segment& segment : Split(output)) {
    if (segment.label == "animation of 360 cells") {
      std::printf("  %-52s %6zu bytes (%.1f per present)\n", segment.label.c_str(), segment.bytes,
                  static_cast<double>(segment.bytes) / 360.0);
    } else {
      std::printf("  %-52s %6zu bytes\n", segment.label.c_str(), segment.bytes);
    }
  }
  return 0;
}

}  // namespace

int main() {
  int failures = 0;
  for (const winsize size :
       {winsize{25, 80, 0, 0}, winsize{30, 100, 0, 0}, winsize{40, 120, 0, 0}}) {
    for (const char* locale : {"C.UTF-8", "C"}) failures += RunOnPseudoTerminal(locale, size);
  }
  return failures == 0 ? 0 : 1;
}
