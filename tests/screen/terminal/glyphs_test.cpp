/*
 * Checks which glyph stands for each of the 256 character codes, with and without UTF-8. With it,
 * ChooseGlyph must agree with Cp437ToUnicode; without it, a code becomes line drawing or printable
 * ASCII.
 */
#include "screen/terminal/glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "screen/types.h"

namespace luntar::screen::backend {
namespace {

// Sets LC_CTYPE for one test and puts the old one back.
class CtypeLocale {
 public:
  // The name is copied into a std::string because a later setlocale call may overwrite the text it
  // returned. It must be read before the body changes the locale.
  explicit CtypeLocale(const char* name) : old_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  // A copy would restore the locale a second time, at the end of its own life.
  CtypeLocale(const CtypeLocale&) = delete;
  CtypeLocale& operator=(const CtypeLocale&) = delete;
  ~CtypeLocale() { std::setlocale(LC_CTYPE, old_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

TEST(GlyphsTest, EveryCodeIsItsOwnUnicodeGlyphInUtf8) {
  const CtypeLocale locale("C.UTF-8");
  if (!locale.ok()) GTEST_SKIP() << "no C.UTF-8 locale";
  for (int code = 0; code < 256; ++code) {
    const Glyph glyph = ChooseGlyph(static_cast<std::uint8_t>(code), true);
    EXPECT_EQ(glyph.kind, Glyph::Kind::Unicode) << "code " << code;
    EXPECT_EQ(glyph.unicode, Cp437ToUnicode(static_cast<std::uint8_t>(code))) << "code " << code;
  }
}

// Without UTF-8 nothing but printable ASCII and the terminal's own line
// drawing may reach it: any other byte would show as a wrong character.
TEST(GlyphsTest, WithoutUtf8OnlyAsciiAndLineDrawingAreDrawn) {
  for (int code = 0; code < 256; ++code) {
    const Glyph glyph = ChooseGlyph(static_cast<std::uint8_t>(code), false);
    if (glyph.kind == Glyph::Kind::LineDrawing) {
      EXPECT_NE(glyph.lineDrawing, LineDrawing::None) << "code " << code;
    } else {
      EXPECT_EQ(glyph.kind, Glyph::Kind::Ascii) << "code " << code;
      EXPECT_GE(glyph.ascii, ' ') << "code " << code;
      EXPECT_LE(glyph.ascii, '~') << "code " << code;
    }
  }
}

TEST(GlyphsTest, BothFrameSetsUseLineDrawingWithoutUtf8) {
  // Each set has six distinct roles, and a single code without line drawing would break the frame.
  for (const MenuBoxChars& set : {InitialFrameSet, SingleLineFrameSet}) {
    for (const std::uint8_t code : {set.topLeft, set.bottomLeft, set.topRight, set.bottomRight,
                                    set.horizontal, set.vertical}) {
      EXPECT_EQ(ChooseGlyph(code, false).kind, Glyph::Kind::LineDrawing) << "code " << int{code};
    }
  }
  EXPECT_EQ(ChooseGlyph(InitialFrameSet.topLeft, false).lineDrawing, LineDrawing::ULCorner);
  EXPECT_EQ(ChooseGlyph(InitialFrameSet.horizontal, false).lineDrawing, LineDrawing::HLine);
}

TEST(GlyphsTest, LettersStayLettersWithoutUtf8) {
  EXPECT_EQ(ChooseGlyph('A', false).ascii, 'A');
  // Code 130 has no ASCII form, so it falls back to its base letter.
  EXPECT_EQ(ChooseGlyph(130, false).ascii, 'e');  // é
}

}  // namespace
}  // namespace luntar::screen::backend
