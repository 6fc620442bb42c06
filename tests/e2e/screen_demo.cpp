// A test driver of the screen services on the real terminal, for the
// end-to-end tests in tmux (not part of the product).
//
// It shows a blue, shaded screen with a framed, shadowed window and a menu bar of two
// pull-downs, and reports every key it reads on row 24 ("key 27", "key 0 81").
// M opens the menu; "Exit" in it ends the demo with status 0. Ctrl-C stops it
// through the services' StopOnCtrlBreak, and it ends with status 130, the
// shell's figure for an end by Ctrl-C. A terminal that cannot be opened gives
// one line on stderr and status 1.

#include <array>
#include <iostream>
#include <string>
#include <string_view>

#include "screen/menu.h"
#include "screen/services.h"
#include "screen/terminal/ncurses_terminal.h"

namespace {

using namespace luntar::screen;

constexpr int ExitStatusCtrlC = 130;
constexpr int ExitStatusTerminalLost = 129;  // as a hang-up would end it
constexpr int StatusRow = 24;
constexpr int HelpRow = 25;
constexpr Attribute ScreenAttribute = 0x17;  // light grey on blue
constexpr std::uint8_t Backdrop = 0xB0;      // ░, so that every cell has a character
constexpr Attribute StatusAttribute = 0x1F;
constexpr Attribute WindowAttribute = 0x70;
constexpr Attribute HeaderAttribute = 0x74;
constexpr Attribute ShadowAttribute = 0x08;
constexpr Rectangle WindowArea{15, 9, 65, 17};

enum Command : ItemKey { ShowKeys = 1, Exit, SingleFrame, DoubleFrame };

struct DemoItem {
  std::string_view name;
  int position;
  int selectPosition;
  ItemKey key;
  std::string_view help;
};

struct DemoPullDown {
  DemoItem barItem;
  int left;
  std::array<DemoItem, 2> items;
};

constexpr MenuColours BarColours{0x70, 0x70, 0x70, 0x1F, 0x74, 0x70};
constexpr MenuColours PullDownColours{0x70, 0x70, 0x70, 0x2F, 0x74, 0x70};

constexpr std::array<DemoPullDown, 2> MenuTree{{
    {{"File", 2, 1, 0, "Keys and the end of the demo"},
     2,
     {{{"Keys", 1, 1, ShowKeys, "Show the keys you press"}, {"Exit", 2, 2, Exit, "End the demo"}}}},
    {{"Frames", 10, 2, 0, "How the window is framed"},
     10,
     {{{"Single line", 1, 1, SingleFrame, "Frame the window with single lines"},
       {"Double line", 2, 1, DoubleFrame, "Frame the window with double lines"}}}},
}};

// Code page 437 samples: symbols, accents, shades, Greek and maths.
constexpr std::string_view GlyphSamples =
    "\x01\x03 \x82\x84\x94 \xB0\xB1\xB2\xDB \xE0\xE1\xE3 \xF1\xF8";

constexpr std::array<std::string_view, 4> WindowText{
    "Keys you press are shown on the bottom line.",
    "M opens the menu; Exit there ends the demo.",
    "Ctrl-C ends it at once.",
    "",
};

MenuHandle BuildMenu(MenuServices& menus) {
  const MenuHandle menu = menus.CreateMenu();
  menus.AddSubMenu(1, 1, HelpRow, Orientation::Horizontal, SingleLineFrameSet, BarColours, "");
  for (const DemoPullDown& pullDown : MenuTree) {
    const DemoItem& bar = pullDown.barItem;
    menus.AddMenuItem(bar.name, bar.position, bar.selectPosition, bar.key, bar.help);
    menus.AddSubMenu(pullDown.left, 3, HelpRow, Orientation::Vertical, SingleLineFrameSet,
                     PullDownColours, "");
    for (const DemoItem& item : pullDown.items) {
      menus.AddMenuItem(item.name, item.position, item.selectPosition, item.key, item.help);
    }
    menus.EndSubMenu();
  }
  menus.EndSubMenu();
  menus.FinishMenu(menu);
  return menu;
}

void ShowWindow(Services& services, WindowHandle& window, const MenuBoxChars& frame) {
  if (window != nullptr) window = services.PopDownWindow();
  services.currentFrameSet = frame;
  services.DefineWindow(window, {.left = WindowArea.left,
                                 .top = WindowArea.top,
                                 .right = WindowArea.right,
                                 .bottom = WindowArea.bottom,
                                 .framed = true,
                                 .clearOnShow = true,
                                 .windowAttribute = WindowAttribute,
                                 .frameAttribute = WindowAttribute,
                                 .headerAttribute = HeaderAttribute,
                                 .header = " Screen demo "});
  services.PopUpWindow(window);
  int row = 1;
  for (const std::string_view line : WindowText) services.WriteAt(line, row++, 2, WindowAttribute);
  services.WriteAt("Glyphs: ", row, 2, WindowAttribute);
  services.WriteAt(GlyphSamples, row, 10, WindowAttribute);
}

void ShowStatus(Services& services, const std::string& text) {
  std::string line = text;
  line.resize(ScreenColumns, ' ');
  services.WriteAtAbsolute(line, StatusRow, 1, StatusAttribute);
}

// Runs the menu once; false when "Exit" was chosen.
bool RunMenuOnce(Services& services, MenuServices& menus, MenuHandle menu, WindowHandle& window) {
  std::uint8_t endingKey = 0;
  const ItemKey chosen = menus.RunMenu(menu, endingKey);
  if (endingKey == keys::Esc) {
    ShowStatus(services, "menu left with Esc");
    return true;
  }
  switch (chosen) {
    case Exit: return false;
    case SingleFrame: ShowWindow(services, window, SingleLineFrameSet); break;
    case DoubleFrame: ShowWindow(services, window, InitialFrameSet); break;
    default: break;
  }
  ShowStatus(services, "chose item " + std::to_string(chosen));
  return true;
}

void Run(Services& services) {
  MenuServices menus(services);
  services.WindowShadows = true;
  services.WindowShadowAttribute = ShadowAttribute;
  const std::string backdropRow(ScreenColumns, static_cast<char>(Backdrop));
  for (int row = 1; row < StatusRow; ++row) {
    services.WriteAtAbsolute(backdropRow, row, 1, ScreenAttribute);
  }
  services.HideCursor();
  WindowHandle window = nullptr;
  ShowWindow(services, window, SingleLineFrameSet);
  const MenuHandle menu = BuildMenu(menus);
  ShowStatus(services, "ready");

  for (;;) {
    const std::uint8_t code = services.ReadKeyChar();
    if (code == keys::Extended) {
      const std::uint8_t scan = services.ReadKeyChar();
      ShowStatus(services, "key 0 " + std::to_string(scan));
      continue;
    }
    ShowStatus(services, "key " + std::to_string(code));
    if ((code == 'm' || code == 'M') && !RunMenuOnce(services, menus, menu, window)) return;
  }
}

}  // namespace

int main() {
  std::string error;
  auto terminal = OpenTerminal(error);
  if (!terminal) {
    std::cerr << "screen_demo: " << error << '\n';
    return 1;
  }
  try {
    Services services(*terminal);
    Run(services);
  } catch (const CtrlBreakStop&) {
    terminal->Close();
    return ExitStatusCtrlC;
  } catch (const TerminalLost& lost) {
    terminal->Close();
    std::cerr << "screen_demo: " << lost.what() << '\n';
    return ExitStatusTerminalLost;
  }
  terminal->Close();
  return 0;
}
