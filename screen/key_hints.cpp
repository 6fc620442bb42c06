/*
 * Matches the key names that screen texts may begin with, in exact spelling, and measures texts
 * without their trailing blanks.
 */
#include "screen/key_hints.h"

#include <array>

namespace luntar::screen {
namespace {

struct HintName {
  std::string_view name;
  KeyPress key;
};

constexpr std::array<HintName, 3> HintNames{{
    {"<ESC>", Plain(keys::Esc)},
    {"<PgDn>", Extended(keys::PgDn)},
    {"<PgUp>", Extended(keys::PgUp)},
}};

}  // namespace

std::optional<KeyPress> HintedKey(std::string_view text) {
  for (const HintName& hint : HintNames) {
    if (text.starts_with(hint.name)) return hint.key;
  }
  return std::nullopt;
}

// "<ESC>  " gives 5; leading blanks count, and a text of blanks alone gives 0.
int VisibleLength(std::string_view text) {
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

}  // namespace luntar::screen
