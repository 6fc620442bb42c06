#pragma once
// What the terminal draws for each code page 437 character: the Unicode
// glyph in a UTF-8 locale, otherwise the terminal's line-drawing set or a
// plain ASCII stand-in, so that no locale ever shows mojibake.

#include <cstdint>

#include "screen/cp437.h"

namespace luntar::screen::backend {

struct Glyph {
  enum class Kind : std::uint8_t { Unicode, LineDrawing, Ascii };
  Kind kind = Kind::Ascii;
  char32_t unicode = U' ';
  LineDrawing lineDrawing = LineDrawing::None;
  char ascii = ' ';
};

// In a UTF-8 locale (LC_CTYPE set), a glyph that is not one column wide
// there falls back to its stand-in so the columns stay aligned.
Glyph ChooseGlyph(std::uint8_t code, bool utf8Locale);

}  // namespace luntar::screen::backend
