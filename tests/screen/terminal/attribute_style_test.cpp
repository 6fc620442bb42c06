/*
 * Checks how a PC attribute byte turns into what a terminal shows. Tables drive StyleOf for
 * sixteen, eight and no colours, and a sweep over all byte values checks that attributes mapped by
 * Services look the same in monochrome as unmapped ones. A second table fills a CellBuffer and
 * asks DrawnAttribute which attribute a blank is drawn with. The last test feeds the styles from
 * StyleOf to ColourCombination and checks the numbering of the colour pairs.
 */
#include "screen/terminal/attribute_style.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "screen/services.h"
#include "screen/testing/headless_terminal.h"
#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct StyleCase {
  std::string name;
  // Low four bits are the foreground, the next three the background, and the top bit is blink:
  // 0xC7 is blinking 7 on 4.
  Attribute attribute;
  Palette palette;
  CellStyle expected;
};
void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

CellStyle Colours(int foreground, int background) {
  CellStyle style;
  style.foreground = foreground;
  style.background = background;
  return style;
}

// Takes the style by value, so the shared Plain stays unchanged and calls can be nested to set
// several flags.
CellStyle With(CellStyle style, bool CellStyle::*flag) {
  style.*flag = true;
  return style;
}

// Neither number is a palette colour: monochrome styles are expected to name no colours and to
// differ in their flags alone.
const CellStyle Plain = Colours(-1, -1);

class StyleOfTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, GivesTheTerminalLookOfThePcAttribute) {
  const StyleCase& c = GetParam();
  EXPECT_EQ(StyleOf(c.attribute, c.palette), c.expected);
}

// PC and ANSI numbering swap the red and blue bits, and the bright bit adds 8. For 0x1E the
// foreground 14 is 6 plus bright, 6 becomes 3, and 3 + 8 gives 11; the background 1 becomes 4.
// With eight colours there is no 11, so the foreground stays 3 and the bright bit becomes bold.
INSTANTIATE_TEST_SUITE_P(
    Colour, StyleOfTest,
    ::testing::Values(
        StyleCase{"LightGreyOnBlack", 0x07, Palette::Sixteen, Colours(7, 0)},
        // PC blue (1) is ANSI blue (4), PC red (4) is ANSI red (1).
        StyleCase{"RedOnBlue", 0x14, Palette::Sixteen, Colours(1, 4)},
        StyleCase{"CyanOnRed", 0x43, Palette::Sixteen, Colours(6, 1)},
        StyleCase{"BrownIsAnsiYellow", 0x06, Palette::Sixteen, Colours(3, 0)},
        StyleCase{"MagentaStaysMagenta", 0x55, Palette::Sixteen, Colours(5, 5)},
        StyleCase{"YellowOnBlueIsBrightColour", 0x1E, Palette::Sixteen, Colours(11, 4)},
        StyleCase{"DarkGreyIsBrightBlack", 0x08, Palette::Sixteen, Colours(8, 0)},
        StyleCase{"YellowOnBlueWithEightColoursIsBold", 0x1E, Palette::Eight,
                  With(Colours(3, 4), &CellStyle::bold)},
        StyleCase{"BlinkBit", 0xC7, Palette::Sixteen, With(Colours(7, 1), &CellStyle::blink)}),
    test_support::CaseName{});

// Equal foreground and background hide the text, and this comes before the underline for blue:
// 0x01 is underlined, 0x11 is invisible. A background other than black or blue reverses, as in
// 0x70 and 0x4E, and the bright bit adds bold on top of either look.
INSTANTIATE_TEST_SUITE_P(
    Monochrome, StyleOfTest,
    ::testing::Values(
        StyleCase{"Normal", 0x07, Palette::Monochrome, Plain},
        StyleCase{"Bright", 0x0F, Palette::Monochrome, With(Plain, &CellStyle::bold)},
        StyleCase{"Reverse", 0x70, Palette::Monochrome, With(Plain, &CellStyle::reverse)},
        StyleCase{"BrightReverse", 0x78, Palette::Monochrome,
                  With(With(Plain, &CellStyle::reverse), &CellStyle::bold)},
        StyleCase{"LightBackgroundReadsReversed", 0x4E, Palette::Monochrome,
                  With(With(Plain, &CellStyle::reverse), &CellStyle::bold)},
        StyleCase{"BlueOnBlackIsUnderlined", 0x01, Palette::Monochrome,
                  With(Plain, &CellStyle::underline)},
        StyleCase{"BrightBlueOnBlackIsUnderlinedBold", 0x09, Palette::Monochrome,
                  With(With(Plain, &CellStyle::underline), &CellStyle::bold)},
        // A blue background reads as dark, as in Services::MapAttribute.
        StyleCase{"LightGreyOnBlueIsNormal", 0x17, Palette::Monochrome, Plain},
        StyleCase{"WhiteOnBlueIsBold", 0x1F, Palette::Monochrome, With(Plain, &CellStyle::bold)},
        StyleCase{"BlackOnBlackIsHidden", 0x00, Palette::Monochrome,
                  With(Plain, &CellStyle::invisible)},
        StyleCase{"BlueOnBlueIsHiddenNotUnderlined", 0x11, Palette::Monochrome,
                  With(Plain, &CellStyle::invisible)},
        StyleCase{"Blink", 0x87, Palette::Monochrome, With(Plain, &CellStyle::blink)}),
    test_support::CaseName{});

// Attributes reach the terminal mapped by the services (window and menu
// colours) or as they were written (fields, painted cells); both must look
// the same on a monochrome terminal.
TEST(MonochromeStyleTest, AMappedAttributeLooksLikeTheAttributeItself) {
  HeadlessTerminal monochrome(ColourMode::Monochrome);
  const Services services(monochrome);
  // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
  for (int value = 0; value < 256; ++value) {
    const auto attribute = static_cast<Attribute>(value);
    EXPECT_EQ(StyleOf(services.MapAttribute(attribute), Palette::Monochrome),
              StyleOf(attribute, Palette::Monochrome))
        << "attribute " << value;
  }
}

// --- blanks ---

struct DrawnCase {
  std::string name;
  std::string row;         // the characters of row 1 from column 1, the rest blank
  std::string attributes;  // one letter per character: a = 0x1F, b = 0x1E, c = 0x71, d = 0x9E
  // Counted from 1, like the buffer's columns: column 1 is row[0].
  int column;
  Palette palette;
  Attribute expected;
};
void PrintTo(const DrawnCase& c, std::ostream* out) { *out << c.name; }

class DrawnAttributeTest : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DrawnAttributeTest, GivesABlankTheForegroundBesideIt) {
  const DrawnCase& c = GetParam();
  CellBuffer cells;
  // Letters a, b and d share background 1, with d adding the blink bit, while c has background 7.
  // The cases depend on this, as a blank borrows a foreground across equal backgrounds.
  const auto attributeOf = [](char letter) -> Attribute {
    switch (letter) {
      case 'a': return 0x1F;  // white on blue
      case 'b': return 0x1E;  // yellow on blue
      case 'c': return 0x71;  // blue on grey
      default: return 0x9E;   // blinking yellow on blue
    }
  };
  // Indexes attributes by the position in row, so a case must give at least as many letters as
  // characters.
  for (std::size_t i = 0; i < c.row.size(); ++i) {
    cells.At(1, static_cast<int>(i) + 1) =
        Cell{static_cast<std::uint8_t>(c.row[i]), attributeOf(c.attributes[i])};
  }
  EXPECT_EQ(DrawnAttribute(cells, 1, c.column, c.palette), c.expected);
}

// For " Exit" with "abaaa", the blank is 0x1F and the E beside it 0x1E, so the blank is drawn as
// 0x1E. With "db" the blank takes the E's foreground but keeps its own blink bit, giving 0x9E. In
// "X  Exit" the blank at column 2 has background 7 and both neighbours background 1, so it keeps
// 0x71.
INSTANTIATE_TEST_SUITE_P(
    Cells, DrawnAttributeTest,
    ::testing::Values(
        DrawnCase{"ACharacterKeepsItsOwn", " Exit", "abaaa", 2, Palette::Sixteen, 0x1E},
        DrawnCase{"ABlankTakesTheNextCharacters", " Exit", "abaaa", 1, Palette::Sixteen, 0x1E},
        DrawnCase{"ABlankRunTakesTheNextCharacters", "   Exit", "aaabaaa", 1, Palette::Sixteen,
                  0x1E},
        DrawnCase{"TrailingBlanksTakeTheLastCharacters", "Exit  ", "aaabaa", 6, Palette::Sixteen,
                  0x1E},
        DrawnCase{"OnlyOnTheSameBackground", "X  Exit", "acaabaa", 2, Palette::Sixteen, 0x71},
        DrawnCase{"NotAcrossAnotherBackground", "  X", "aca", 1, Palette::Sixteen, 0x1F},
        DrawnCase{"BlinkAndBackgroundStay", " E", "db", 1, Palette::Sixteen, 0x9E},
        DrawnCase{"TheForegroundsBrightBitToo", " x", "ba", 1, Palette::Eight, 0x1F},
        DrawnCase{"NotWithoutColours", " E", "ab", 1, Palette::Monochrome, 0x1F}),
    test_support::CaseName{});

// Every colour combination an attribute can ask for gets a pair of its own.
TEST(ColourCombinationTest, IsDistinctAndInRangeForEveryAttribute) {
  // Monochrome is left out, as its styles carry no colours to combine.
  for (const Palette palette : {Palette::Sixteen, Palette::Eight}) {
    // Sets, because attributes that differ in blink alone ask for the same colours and must count
    // once.
    std::set<std::pair<int, int>> colours;
    std::set<int> combinations;
    for (int attribute = 0; attribute < 256; ++attribute) {
      const CellStyle style = StyleOf(static_cast<Attribute>(attribute), palette);
      const int combination = ColourCombination(style, palette);
      EXPECT_GE(combination, 0);
      EXPECT_LT(combination, ColourPairCount(palette));
      colours.insert({style.foreground, style.background});
      combinations.insert(combination);
    }
    // Two colour pairs sharing one number would leave fewer numbers than pairs.
    EXPECT_EQ(combinations.size(), colours.size());
    // Together with the range checks above, a full count means that each number from 0 up to the
    // count is in use, with no gaps.
    EXPECT_EQ(static_cast<int>(combinations.size()), ColourPairCount(palette));
  }
}

}  // namespace
}  // namespace luntar::screen::backend
