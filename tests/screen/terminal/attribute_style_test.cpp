#include "screen/terminal/attribute_style.h"

#include <gtest/gtest.h>

#include <set>
#include <ostream>
#include <string>
#include <utility>

#include "tests/support/case_name.h"

namespace luntar::screen::backend {
namespace {

struct StyleCase {
  std::string name;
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

CellStyle With(CellStyle style, bool CellStyle::*flag) {
  style.*flag = true;
  return style;
}

const CellStyle Plain = Colours(-1, -1);

class StyleOfTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleOfTest, GivesTheTerminalLookOfThePcAttribute) {
  const StyleCase& c = GetParam();
  EXPECT_EQ(StyleOf(c.attribute, c.palette), c.expected);
}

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
        StyleCase{"BlueOnBlackIsUnderlined", 0x01, Palette::Monochrome, With(Plain, &CellStyle::underline)},
        StyleCase{"BrightBlueOnBlackIsUnderlinedBold", 0x09, Palette::Monochrome,
                  With(With(Plain, &CellStyle::underline), &CellStyle::bold)},
        // A blue background reads as dark, as in Services::MapAttribute.
        StyleCase{"LightGreyOnBlueIsNormal", 0x17, Palette::Monochrome, Plain},
        StyleCase{"WhiteOnBlueIsBold", 0x1F, Palette::Monochrome, With(Plain, &CellStyle::bold)},
        StyleCase{"BlackOnBlackIsHidden", 0x00, Palette::Monochrome, With(Plain, &CellStyle::invisible)},
        StyleCase{"BlueOnBlueIsHiddenNotUnderlined", 0x11, Palette::Monochrome,
                  With(Plain, &CellStyle::invisible)},
        StyleCase{"Blink", 0x87, Palette::Monochrome, With(Plain, &CellStyle::blink)}),
    test_support::CaseName{});

// Every colour combination an attribute can ask for gets a pair of its own.
TEST(ColourCombinationTest, IsDistinctAndInRangeForEveryAttribute) {
  for (const Palette palette : {Palette::Sixteen, Palette::Eight}) {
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
    EXPECT_EQ(combinations.size(), colours.size());
    EXPECT_EQ(static_cast<int>(combinations.size()), ColourPairCount(palette));
  }
}

}  // namespace
}  // namespace luntar::screen::backend
