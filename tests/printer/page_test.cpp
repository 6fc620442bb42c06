// The page model: lines in their print modes, grouped in blocks, at most 66
// to a page, the mode carried from line to line as a printer carries it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "printer/page.h"

namespace luntar::test_support {
namespace {

using printer::LineStart;
using printer::PageBuilder;
using printer::PrintedLine;
using printer::PrintMode;

constexpr PrintMode Bold{0x08};
constexpr PrintMode Condensed{0x04};

// Each line records the mode it prints in, even when it only keeps that mode. InitialiseLine sets
// the mode back to zero, so "plain again" carries none although Bold was never switched off by
// another ModeLine.
TEST(PageBuilder, CarriesTheModeToTheLinesThatKeepIt) {
  PageBuilder builder;
  builder.Line("plain");
  builder.ModeLine(Bold, "bold");
  builder.Line("still bold");
  builder.InitialiseLine("");
  builder.Line("plain again");
  const auto page = builder.TakePage();
  ASSERT_EQ(page.blocks.size(), 1U);
  const std::vector<PrintedLine> expected = {
      {LineStart::KeepMode, {}, "plain"},        {LineStart::SelectMode, Bold, "bold"},
      {LineStart::KeepMode, Bold, "still bold"}, {LineStart::Initialise, {}, ""},
      {LineStart::KeepMode, {}, "plain again"},
  };
  EXPECT_EQ(page.blocks[0].lines, expected);
}

// TakePage empties the page but not the mode, as a printer does not forget its mode at a page's
// end.
TEST(PageBuilder, TheModeCarriesOnToTheNextPage) {
  PageBuilder builder;
  builder.ModeLine(Condensed, "last line of page 1");
  (void)builder.TakePage();
  builder.Line("first line of page 2");
  const auto page = builder.TakePage();
  EXPECT_EQ(page.blocks.at(0).lines.at(0).mode, Condensed);
  EXPECT_EQ(page.blocks[0].lines[0].start, LineStart::KeepMode);
}

TEST(PageBuilder, GroupsTheLinesIntoBlocks) {
  PageBuilder builder;
  builder.Line("a");
  builder.Line("b");
  builder.EndBlock();
  builder.EndBlock();  // no empty block
  builder.Line("c");
  // The count takes in "c", whose block is still open.
  EXPECT_EQ(builder.PageLineCount(), 3U);
  const auto page = builder.TakePage();  // closes the open block
  ASSERT_EQ(page.blocks.size(), 2U);
  EXPECT_EQ(page.blocks[0].lines.size(), 2U);
  EXPECT_EQ(page.blocks[1].lines.size(), 1U);
  EXPECT_EQ(page.LineCount(), 3U);
  EXPECT_TRUE(builder.PageIsEmpty());
  // Taking a page with nothing on it is allowed and gives a page without blocks.
  EXPECT_TRUE(builder.TakePage().blocks.empty());
}

TEST(PageBuilder, APageHoldsSixtySixLines) {
  PageBuilder builder;
  for (std::size_t line = 0; line < printer::PageLines; ++line) builder.Line("");
  EXPECT_EQ(builder.PageLineCount(), 66U);
  // The 67th line is refused with an exception and leaves the page as it was: TakePage still gives
  // 66 lines, and after it there is room again.
  EXPECT_THROW(builder.Line("line 67"), std::logic_error);
  EXPECT_EQ(builder.TakePage().LineCount(), 66U);
  builder.Line("next page");
  EXPECT_EQ(builder.PageLineCount(), 1U);
}

}  // namespace
}  // namespace luntar::test_support
