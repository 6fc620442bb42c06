/*
 * Turns PC attribute bytes into the colours and video attributes a terminal can show, for sixteen,
 * eight or no colours. DrawnAttribute picks the byte a cell is drawn in, StyleOf resolves a byte
 * to a style, and ColourCombination numbers that style's colour pair. No state is kept, so results
 * depend on the arguments alone.
 */
#include "screen/terminal/attribute_style.h"

#include <optional>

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
      // PC colour 4 with the bright bit becomes ANSI 1, then 9.
      style.foreground += BrightColourOffset;
    } else {
      style.bold = true;
    }
  }
  return style;
}

Attribute DrawnAttribute(const CellBuffer& cells, int row, int column, Palette palette) {
  const Cell& cell = cells.At(row, column);
  if (palette == Palette::Monochrome || cell.character != ' ') return cell.attribute;
  const int background = BackgroundOf(cell.attribute);
  const auto foregroundBeside = [&](int step) -> std::optional<Attribute> {
    for (int at = column + step; at >= 1 && at <= ScreenColumns; at += step) {
      const Cell& beside = cells.At(row, at);
      // Past a change of background the colours have to change anyway, so a foreground from beyond
      // it would save nothing.
      if (BackgroundOf(beside.attribute) != background) return std::nullopt;
      if (beside.character != ' ') return beside.attribute;
    }
    return std::nullopt;
  };
  std::optional<Attribute> neighbour = foregroundBeside(+1);
  if (!neighbour) neighbour = foregroundBeside(-1);
  if (!neighbour) return cell.attribute;
  // Only the foreground bits are borrowed; the rest of the byte, background included, stays the
  // cell's own.
  constexpr Attribute ForegroundBits = attribute_bits::ForegroundColour | attribute_bits::Bright;
  return static_cast<Attribute>((cell.attribute & ~ForegroundBits) | (*neighbour & ForegroundBits));
}

int ColourCombination(const CellStyle& style, Palette palette) {
  // With sixteen colours, background 4 and foreground 9 give 4 * 16 + 9 = 73. Monochrome styles
  // hold -1 in both and have no index.
  const int foregrounds = palette == Palette::Sixteen ? 16 : 8;
  return style.background * foregrounds + style.foreground;
}

}  // namespace luntar::screen::backend
