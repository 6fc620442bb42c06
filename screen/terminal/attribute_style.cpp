#include "screen/terminal/attribute_style.h"

namespace luntar::screen::backend {
namespace {

constexpr int BrightColourOffset = 8;  // ANSI 8-15 are 0-7 made bright

}  // namespace

CellStyle StyleOf(Attribute attribute, Palette palette) {
  CellStyle style;
  style.blink = Blinks(attribute);

  if (palette == Palette::Monochrome) {
    // The same look as Services::MapAttribute gives, so attributes that reach
    // the terminal unmapped (a screen cleared to blue) agree with mapped ones.
    const MonochromeLook look = MonochromeLookOf(attribute);
    style.foreground = -1;
    style.background = -1;
    style.reverse = look.reverse;
    style.bold = look.bright;
    style.underline = look.underline;
    style.invisible = look.hidden;
    return style;
  }

  const bool bright = IsBright(attribute);
  style.background = PcToAnsiColour[static_cast<std::size_t>(BackgroundOf(attribute))];
  style.foreground = PcToAnsiColour[static_cast<std::size_t>(ForegroundColourOf(attribute))];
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
