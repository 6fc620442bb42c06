#include "shell/info/info_screen.h"

#include "shell/info/info_screens.h"
#include "shell/info/info_texts.h"

namespace luntar::shell {
namespace {

using screen::Services;
using screen::WindowHandle;
namespace keys = screen::keys;

// True when the page was left by its page key, false on Esc.
bool WaitForLeavingKey(Services& services, PageKey pageKey) {
  if (pageKey == PageKey::None) {
    // Each code is tested on its own: both halves of an extended key are
    // read and ignored like any other character.
    while (services.ReadKeyChar() != keys::Esc) {
    }
    return false;
  }
  for (;;) {
    const std::uint8_t code = services.ReadKeyChar();
    if (code == keys::Esc) return false;
    // A plain character never turns a page, even one whose code equals the
    // page key's scan code (Q is 81, I is 73).
    if (code == keys::Extended && services.ReadKeyChar() == static_cast<std::uint8_t>(pageKey)) {
      return true;
    }
  }
}

void ShowPage(Services& services, const InfoScreen& page, WindowHandle& window) {
  if (page.hidesCursor) services.HideCursor();
  // Every information window is framed, cleared when shown and keeps its contents.
  services.DefineWindow(window, {.left = page.left,
                                 .top = page.top,
                                 .right = page.right,
                                 .bottom = page.bottom,
                                 .framed = true,
                                 .clearOnShow = true,
                                 .keepContents = true,
                                 .windowAttribute = page.windowAttribute,
                                 .frameAttribute = page.frameAttribute,
                                 .headerAttribute = page.headerAttribute,
                                 .header = page.header});
  services.PopUpWindow(window);
  // The key hints among the lines answer a click; the wheel turns pages as
  // PgUp and PgDn do (and, like them, nothing on a page without a turn).
  for (const InfoLine& line : page.lines) {
    services.WriteHint(line.text, line.row, line.column, page.textAttribute);
  }
  services.SetWheelKeys(screen::Extended(keys::PgUp), screen::Extended(keys::PgDn));
}

}  // namespace

// Page turns are a loop, not calls within calls: each page's window is
// removed and released before the other page is shown, so no page leaves a
// window behind, however often the screens are shown and their pages turned.
void ShowInfoScreen(Services& services, const InfoScreen& screen) {
  const InfoScreen* page = &screen;
  while (page != nullptr) {
    WindowHandle window = nullptr;
    ShowPage(services, *page, window);
    const bool turned = WaitForLeavingKey(services, page->pageKey);
    window = services.PopDownWindow();
    services.ReleaseWindow(window);
    page = turned ? page->otherPage : nullptr;
  }
}

void ShowHowToUse(Services& services) {
  ShowInfoScreen(services,
                 services.MouseReports() ? info_pages::HowToUseWithMouse : info_pages::HowToUse);
}
void ShowMiscellaneous(Services& services) { ShowInfoScreen(services, info_pages::Miscellaneous); }
void ShowAbout(Services& services) { ShowInfoScreen(services, info_pages::About); }
void ShowHebrewCalendarPage1(Services& services) {
  ShowInfoScreen(services, info_pages::HebrewCalendarPage1);
}
void ShowHebrewCalendarPage2(Services& services) {
  ShowInfoScreen(services, info_pages::HebrewCalendarPage2);
}
void ShowMolad(Services& services) { ShowInfoScreen(services, info_pages::Molad); }

void ShowOverviewPage1(Services& services) { ShowInfoScreen(services, info_pages::OverviewPage1); }
void ShowOverviewPage2(Services& services) { ShowInfoScreen(services, info_pages::OverviewPage2); }
void ShowPassover(Services& services) { ShowInfoScreen(services, info_pages::Passover); }
void ShowUnleavenedBread(Services& services) {
  ShowInfoScreen(services, info_pages::UnleavenedBread);
}
void ShowPentecost(Services& services) { ShowInfoScreen(services, info_pages::Pentecost); }
void ShowTrumpets(Services& services) { ShowInfoScreen(services, info_pages::Trumpets); }
void ShowAtonement(Services& services) { ShowInfoScreen(services, info_pages::Atonement); }
void ShowTabernacles(Services& services) { ShowInfoScreen(services, info_pages::Tabernacles); }
void ShowLastGreatDay(Services& services) { ShowInfoScreen(services, info_pages::LastGreatDay); }

}  // namespace luntar::shell
