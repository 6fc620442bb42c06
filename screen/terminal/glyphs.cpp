#include "screen/terminal/glyphs.h"

#include <cwchar>

namespace luntar::screen::backend {

Glyph ChooseGlyph(std::uint8_t code, bool utf8Locale) {
  Glyph glyph;
  glyph.ascii = Cp437AsciiStandIn(code);
  if (utf8Locale) {
    const char32_t unicode = Cp437ToUnicode(code);
    // Any other width would not fit one cell.
    if (wcwidth(static_cast<wchar_t>(unicode)) == 1) {
      glyph.kind = Glyph::Kind::Unicode;
      glyph.unicode = unicode;
    }
    return glyph;
  }
  glyph.lineDrawing = Cp437LineDrawing(code);
  if (glyph.lineDrawing != LineDrawing::None) glyph.kind = Glyph::Kind::LineDrawing;
  return glyph;
}

}  // namespace luntar::screen::backend
