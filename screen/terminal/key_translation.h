#pragma once
// ncurses keys into the PC form the program reads (see screen/terminal.h).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "screen/terminal.h"
#include "screen/terminal/control_sequences.h"

namespace luntar::screen::backend {

// A key that wgetch reported as a function key (KEY_MIN and up); nullopt for
// keys the program has no use for, which are skipped.
std::optional<KeyPress> TranslateFunctionKey(int keyCode);

// A character read from the keyboard, as Unicode (the key decoder has made
// it from the bytes of the locale's code set). A character with a code page
// 437 glyph of its own arrives as that code; other non-ASCII characters,
// which the program could not show, are dropped.
std::optional<KeyPress> TranslateCharacter(char32_t character);

// Sequences that terminals (and tmux) send for keys without always listing
// them in terminfo; without these an unknown sequence would reach the
// program as a lone Esc followed by its letters.
struct KeySequence {
  std::string_view sequence;
  int keyCode;
};
std::span<const KeySequence> AlternateKeySequences();

// The keys of the terminal's entry that are a single byte (Backspace as ^?
// on most), from the keys ncurses has set up.
std::vector<OneByteKey> OneByteKeys();

}  // namespace luntar::screen::backend
