#pragma once
// How a PC attribute byte looks on a terminal: colours in the terminal's own
// (ANSI) numbering plus the video attributes that stand in for what colours
// cannot show. Pure, so the mapping is tested without a terminal.

#include <array>
#include <cstdint>

#include "screen/types.h"

namespace luntar::screen::backend {

enum class Palette : std::uint8_t {
  Sixteen,     // colours 8-15 are the bright foregrounds
  Eight,       // bright foregrounds by bold
  Monochrome,  // no colours at all
};

struct CellStyle {
  int foreground = 7;  // ANSI colour number; -1 without colours
  int background = 0;  // ANSI colour number 0-7; -1 without colours
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool invisible = false;  // the character is drawn as a blank
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// PC colour 0-7 (black, blue, green, cyan, red, magenta, brown, light grey)
// to ANSI colour 0-7 (black, red, green, yellow, blue, magenta, cyan, white).
inline constexpr std::array<int, 8> PcToAnsiColour{0, 4, 2, 6, 1, 5, 3, 7};

CellStyle StyleOf(Attribute attribute, Palette palette);

// Colour pairs needed for every foreground/background combination.
constexpr int ColourPairCount(Palette palette) {
  return palette == Palette::Sixteen ? 16 * 8 : palette == Palette::Eight ? 8 * 8 : 0;
}

// The index (0-based, dense) of a style's colour combination among those pairs.
int ColourCombination(const CellStyle& style, Palette palette);

// The attribute to draw the cell at (row, column) in on a colour terminal.
// A blank shows only its background, so it takes the foreground of the
// nearest character beside it on the same background (to the right first):
// then a word and the blanks around it go out without a change of colour
// between them. Every other cell, and every cell without colours (where a
// blank can be underlined), is drawn in its own attribute.
Attribute DrawnAttribute(const CellBuffer& cells, int row, int column, Palette palette);

}  // namespace luntar::screen::backend
