#include "screen/cp437.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "tests/support/case_name.h"

namespace luntar::screen {
namespace {

// One byte with its expected three views. GoogleTest finds the friend PrintTo by argument lookup
// and prints the case's name instead of the raw bytes of the struct.
struct CodeCase {
  const char* name;
  std::uint8_t code;
  char32_t unicode;
  char standIn;
  LineDrawing lineDrawing;
  friend void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }
};

class Cp437Code : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Cp437Code, ShowsAsUnicodeAsciiAndLineDrawing) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(Cp437ToUnicode(c.code), c.unicode);
  EXPECT_EQ(Cp437AsciiStandIn(c.code), c.standIn);
  EXPECT_EQ(Cp437LineDrawing(c.code), c.lineDrawing);
}

// Double and mixed frames have no shapes of their own: 0xBA shares VLine with 0xB3, and the mixed
// corner 0xB8 shares URCorner with 0xBF. A tee is classed by the side its upright stands on, so
// the one with its arm to the right is LTee.
INSTANTIATE_TEST_SUITE_P(
    SpotChecks, Cp437Code,
    ::testing::Values(CodeCase{"Nul", 0x00, U' ', ' ', LineDrawing::None},
                      CodeCase{"Smiley", 0x01, U'☺', 'o', LineDrawing::None},
                      CodeCase{"DownTriangle", 0x1F, U'▼', 'v', LineDrawing::DownArrow},
                      CodeCase{"LetterA", 'A', U'A', 'A', LineDrawing::None},
                      CodeCase{"Tilde", '~', U'~', '~', LineDrawing::None},
                      CodeCase{"House", 0x7F, U'⌂', '^', LineDrawing::None},
                      CodeCase{"CCedilla", 0x80, U'Ç', 'C', LineDrawing::None},
                      CodeCase{"UUmlaut", 0x81, U'ü', 'u', LineDrawing::None},
                      CodeCase{"LightShade", 0xB0, U'░', '#', LineDrawing::Shade},
                      CodeCase{"Vertical", 0xB3, U'│', '|', LineDrawing::VLine},
                      CodeCase{"DoubleVertical", 0xBA, U'║', '|', LineDrawing::VLine},
                      CodeCase{"SingleDownDoubleLeft", 0xB8, U'╕', '+', LineDrawing::URCorner},
                      CodeCase{"SingleUpDoubleLeft", 0xBE, U'╛', '+', LineDrawing::LRCorner},
                      CodeCase{"UpperRight", 0xBF, U'┐', '+', LineDrawing::URCorner},
                      CodeCase{"LowerLeft", 0xC0, U'└', '+', LineDrawing::LLCorner},
                      CodeCase{"TeeRight", 0xC3, U'├', '+', LineDrawing::LTee},
                      CodeCase{"Horizontal", 0xC4, U'─', '-', LineDrawing::HLine},
                      CodeCase{"Cross", 0xC5, U'┼', '+', LineDrawing::Plus},
                      CodeCase{"DoubleHorizontal", 0xCD, U'═', '-', LineDrawing::HLine},
                      CodeCase{"SingleUpDoubleRight", 0xD4, U'╘', '+', LineDrawing::LLCorner},
                      CodeCase{"SingleDownDoubleRight", 0xD5, U'╒', '+', LineDrawing::ULCorner},
                      CodeCase{"LowerRight", 0xD9, U'┘', '+', LineDrawing::LRCorner},
                      CodeCase{"UpperLeft", 0xDA, U'┌', '+', LineDrawing::ULCorner},
                      CodeCase{"FullBlock", 0xDB, U'█', '#', LineDrawing::Block},
                      CodeCase{"SharpS", 0xE1, U'ß', 's', LineDrawing::None},
                      CodeCase{"PlusMinus", 0xF1, U'±', '+', LineDrawing::PlusMinus},
                      CodeCase{"Degree", 0xF8, U'°', 'o', LineDrawing::Degree},
                      CodeCase{"NoBreakSpace", 0xFF, U'\u00A0', ' ', LineDrawing::None}),
    test_support::CaseName{});

TEST(Cp437Table, EveryCodeHasItsOwnCharacterExceptNulWhichShowsAsBlank) {
  std::set<char32_t> seen;
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never end the loop.
  // Code 0 is left out since it shares the blank with code 32, and the second of them would fail
  // the insert.
  for (int code = 1; code < 256; ++code) {
    EXPECT_TRUE(seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(code))).second)
        << "code " << code;
  }
  EXPECT_EQ(Cp437ToUnicode(0), Cp437ToUnicode(' '));
}

// Code 0 cannot make the round trip: it shows as a blank, and a blank leads back to 32.
TEST(Cp437Table, UnicodeLeadsBackToTheSameCode) {
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), byte) << "code " << code;
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  // Byte 10 has a character of its own that passes the loop above, but the line feed control
  // character is not it, so the reverse lookup finds nothing.
  EXPECT_EQ(UnicodeToCp437(U'\n'), std::nullopt);
}

TEST(Cp437Table, StandInsArePrintableAsciiAndAsciiStandsForItself) {
  for (int code = 0; code < 256; ++code) {
    const char standIn = Cp437AsciiStandIn(static_cast<std::uint8_t>(code));
    EXPECT_GE(standIn, ' ') << "code " << code;
    EXPECT_LE(standIn, '~') << "code " << code;
    if (code >= 32 && code < 127) {
      EXPECT_EQ(standIn, static_cast<char>(code));
    }
  }
}

// The three views of a box character must agree, or a frame drawn in a
// non-UTF-8 terminal would come out with a stray letter in it.
TEST(Cp437Table, EveryBoxCharacterHasALineDrawingAndAMatchingStandIn) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t unicode = Cp437ToUnicode(byte);
    if (unicode < U'\u2500' || unicode > U'\u257F') continue;
    const LineDrawing shape = Cp437LineDrawing(byte);
    // Corners, tees and crosses all fall through to '+'.
    const char expected = shape == LineDrawing::HLine   ? '-'
                          : shape == LineDrawing::VLine ? '|'
                                                        : '+';
    EXPECT_NE(shape, LineDrawing::None) << "code " << code;
    EXPECT_EQ(Cp437AsciiStandIn(byte), expected) << "code " << code;
  }
}

// The four characters take one, two, three and four bytes. For example ß, U+00DF, splits into 0xC3
// and 0x9F.
TEST(Utf8, EncodesEveryLength) {
  std::string out;
  AppendUtf8(out, U'A');
  AppendUtf8(out, U'ß');
  AppendUtf8(out, U'═');
  AppendUtf8(out, U'\U0001F600');
  EXPECT_EQ(out, "A\xC3\x9F\xE2\x95\x90\xF0\x9F\x98\x80");
}

// The blank after \xBF also ends that hex escape; a hex digit in its place would be read as part
// of it.
TEST(Utf8, ConvertsCp437TextBothWays) {
  EXPECT_EQ(Cp437ToUtf8("\xDA\xC4\xBF Gr\xE1"), "┌─┐ Grß");
  EXPECT_EQ(Utf8ToCp437("┌─┐ Grß"), "\xDA\xC4\xBF Gr\xE1");
}

TEST(Utf8, UnknownAndMalformedInputBecomesQuestionMarks) {
  // A well-formed character without a code gives one question mark, not one for each of its bytes:
  // the euro sign is three bytes long.
  EXPECT_EQ(Utf8ToCp437("a€b"), "a?b");
  EXPECT_EQ(Utf8ToCp437("\U0001F600"), "?");
  EXPECT_EQ(Utf8ToCp437("x\xC3"), "x?");    // cut short
  // The broken lead byte is replaced on its own and the byte after it is read afresh, so the
  // parenthesis survives.
  EXPECT_EQ(Utf8ToCp437("\xC3(z"), "?(z");  // continuation byte missing
  EXPECT_EQ(Utf8ToCp437("\x9F"), "?");      // stray continuation byte
}

}  // namespace
}  // namespace luntar::screen
