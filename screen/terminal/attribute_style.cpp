#include "screen/terminal/attribute_style.h"

namespace luntar::screen::backend {
namespace {

constexpr Attribute ForegroundBits = 0x07;
constexpr Attribute BrightBit = 0x08;
constexpr Attribute BackgroundBits = 0x70;
constexpr Attribute BlinkBit = 0x80;
constexpr int BrightColourOffset = 8;  // ANSI 8-15 are 0-7 made bright
constexpr int PcBlue = 1;

}  // namespace

CellStyle StyleOf(Attribute attribute, Palette palette) {
  const int foreground = attribute & ForegroundBits;
  const bool bright = (attribute & BrightBit) != 0;
  const int background = (attribute & BackgroundBits) >> 4;
  CellStyle style;
  style.blink = (attribute & BlinkBit) != 0;

  if (palette == Palette::Monochrome) {
    style.foreground = -1;
    style.background = -1;
    // Black and blue backgrounds read as dark, the lighter ones as light, as
    // Services::MapAttribute has it; so attributes that reach the terminal
    // unmapped (a screen cleared to blue) agree with the mapped ones.
    style.reverse = background > PcBlue;
    style.bold = bright;
    style.underline = background == 0 && foreground == PcBlue;
    // As on a monochrome adapter, text in its own background colour is hidden.
    style.invisible = !bright && foreground == background;
    return style;
  }

  style.background = PcToAnsiColour[static_cast<std::size_t>(background)];
  style.foreground = PcToAnsiColour[static_cast<std::size_t>(foreground)];
  if (bright) {
    if (palette == Palette::Sixteen) {
      style.foreground += BrightColourOffset;
    } else {
      style.bold = true;
    }
  }
  return style;
}

int ColourCombination(const CellStyle& style, Palette palette) {
  const int foregrounds = palette == Palette::Sixteen ? 16 : 8;
  return style.background * foregrounds + style.foreground;
}

}  // namespace luntar::screen::backend
