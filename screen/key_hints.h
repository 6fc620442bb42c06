#pragma once
// Key hints on the screen: a text that begins with a key's name in angle
// brackets ("<ESC> to return", "<PgDn> for more. ", "<ESC> Resume Job")
// tells the user which key to press there, so a click on it stands for that
// key.

#include <optional>
#include <string_view>

#include "screen/terminal.h"

namespace luntar::screen {

// The key a hint names, or nullopt for a text that is not a hint.
std::optional<KeyPress> HintedKey(std::string_view text);

// The length of a text without its trailing blanks: the cells a click on it
// can hit.
int VisibleLength(std::string_view text);

}  // namespace luntar::screen
