#pragma once
// One information screen (or one page of a two-page screen) as data, and the
// one procedure that shows any of them.

#include <cstdint>
#include <span>
#include <string_view>

#include "screen/services.h"

namespace luntar::shell {

// A text written into the window; row and column count inside the frame.
struct InfoLine {
  int row;
  int column;
  std::string_view text;
};

// The extended key that turns to the other page, by its scan code.
enum class PageKey : std::uint8_t {
  None = 0,
  PgUp = screen::keys::PgUp,  // on a second page
  PgDn = screen::keys::PgDn,  // on a first page
};

struct InfoScreen {
  // The window's outer rectangle, frame included, in screen columns and rows.
  std::uint8_t left, top, right, bottom;
  screen::Attribute windowAttribute, frameAttribute, headerAttribute;
  std::string_view header;
  screen::Attribute textAttribute;
  bool hidesCursor;
  std::span<const InfoLine> lines;  // written in this order
  PageKey pageKey = PageKey::None;
  const InfoScreen* otherPage = nullptr;
};

// Shows the screen and waits: Esc returns, the page key shows the other page
// (and so on, any number of times). Returns with the screen as it found it
// and no window of its own left defined.
void ShowInfoScreen(screen::Services& services, const InfoScreen& screen);

}  // namespace luntar::shell
