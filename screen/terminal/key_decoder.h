#pragma once
// Turns what the terminal's keyboard sends into the keys the program reads.
//
// ncurses reads the bytes (wgetch, with keypad on) and recognises the escape
// sequences of function keys; everything else reaches this decoder one byte
// at a time, and the decoder makes characters of them in the code set of the
// locale. It never waits for a byte that might complete a character: a byte
// that cannot continue the character begun ends it, the bytes so far are
// dropped, and that byte starts afresh. So no byte, however malformed the
// stream around it, can hold back the keys that follow.
//
//   KeyDecoder decoder = KeyDecoder::ForLocale();   // after setlocale
//   if (auto key = decoder.Take(wgetch(stdscr))) Use(*key);

#include <array>
#include <cstdint>
#include <optional>

#include "process/utf8.h"
#include "screen/terminal.h"

namespace luntar::screen::backend {

// True when the character type of the current C locale (LC_CTYPE) is UTF-8:
// keys are then read as UTF-8, and the screen is drawn in Unicode.
bool Utf8Locale();

class KeyDecoder {
 public:
  // What each byte from 128 up stands for in a single-byte code set, as a
  // Unicode character; 0 where the byte is no character of it.
  using UpperHalf = std::array<char32_t, 128>;

  // UTF-8, strictly: no overlong forms, no surrogates, nothing above U+10FFFF.
  static KeyDecoder Utf8();
  // A code set of one byte per character.
  static KeyDecoder SingleByte(const UpperHalf& upperHalf);
  // ASCII only: every byte from 128 up is dropped.
  static KeyDecoder Ascii();
  // The decoder for the character type of the current C locale (LC_CTYPE):
  // UTF-8, a single-byte code set, or ASCII for the C locale and for the
  // multibyte code sets other than UTF-8.
  static KeyDecoder ForLocale();

  // One result of wgetch: a byte (0-255), a function-key code (KEY_MIN and
  // up, ends a character begun), or ERR (nothing read: no key, nothing
  // changes). nullopt until a whole character is read, for bytes that are
  // dropped, and for keys the program has no use for.
  std::optional<KeyPress> Take(int input);

  // True while the bytes of a character are coming in.
  bool InCharacter() const { return utf8_.InCharacter(); }

 private:
  enum class Mode : std::uint8_t { Utf8, SingleByte };
  KeyDecoder(Mode mode, const UpperHalf& upperHalf) : mode_(mode), upperHalf_(upperHalf) {}

  Mode mode_;
  UpperHalf upperHalf_;
  process::Utf8Decoder utf8_;  // the character being read, in UTF-8 mode
};

}  // namespace luntar::screen::backend
