#pragma once
// Code page 437, the character set of the cell buffer, and the three ways a
// terminal can show it: as Unicode (UTF-8 locales), as the terminal's own
// line-drawing characters, or as plain ASCII stand-ins.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace luntar::screen {

// The glyph a PC display shows for the code: 1-31 and 127 are the symbol
// glyphs (☺ ... ▼, ⌂), not control characters. Code 0 shows as a blank, so it
// is the one code whose character is shared (with 32); every other code has a
// character of its own. 255 is the no-break space U+00A0.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code whose glyph is `character`; U+0020 gives 32, never 0.
std::optional<std::uint8_t> UnicodeToCp437(char32_t character);

// A printable ASCII character (32-126) that reads like the glyph, for
// terminals without UTF-8: letters and digits as they are, accented letters
// their base letter, corners, tees and crosses '+', horizontals '-',
// verticals '|', blocks and shades '#'.
char Cp437AsciiStandIn(std::uint8_t code);

// The characters that a terminal's alternate (ACS) character set can draw.
// Double and mixed box characters fall back to the single-line shape.
enum class LineDrawing : std::uint8_t {
  None,
  ULCorner,
  LLCorner,
  URCorner,
  LRCorner,
  HLine,
  VLine,
  LTee,   // ├: the vertical with a stroke to the right
  RTee,   // ┤
  TTee,   // ┬
  BTee,   // ┴
  Plus,   // ┼
  Block,  // █ and the half blocks
  Shade,  // ░ ▒ ▓ (the checkerboard)
  Diamond,
  Degree,
  PlusMinus,
  Bullet,
  LessEqual,
  GreaterEqual,
  Pi,
  Sterling,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
};

LineDrawing Cp437LineDrawing(std::uint8_t code);

// UTF-8 helpers.
void AppendUtf8(std::string& out, char32_t character);
std::string Cp437ToUtf8(std::string_view cp437);
// Characters without a code page 437 glyph become '?'; malformed bytes too.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace luntar::screen
