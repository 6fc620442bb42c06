// The pages of the printed listing: their blocks, lines and print modes, and
// their ESC/P bytes against the golden listings.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/escp.h"
#include "reports/text/listing_pages.h"
#include "tests/reports/golden_listing.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using printer::LineStart;
using printer::PrintedPage;
using printer::PrintMode;

// Collects copies of the pages that ForEachListingPage hands to its callback one at a time, so
// that a test can count them and look at them by index.
std::vector<PrintedPage> Pages(std::int16_t first, std::int16_t last) {
  std::vector<PrintedPage> pages;
  reports::ForEachListingPage(first, last, [&](const PrintedPage& page) { pages.push_back(page); });
  return pages;
}

struct GoldenCase {
  const char* name;
  std::int16_t first;
  std::int16_t last;
  std::string_view golden;
  // The expected line count of each page, in order. A last page with a single year has 14 lines: 3
  // of header and 11 for the year.
  std::vector<std::size_t> pageLines;
};

class ListingPagesGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ListingPagesGolden, GiveTheGoldenBytesOnPagesOfSixtySixLines) {
  const auto pages = Pages(GetParam().first, GetParam().last);
  std::string bytes;
  std::vector<std::size_t> pageLines;
  for (const auto& page : pages) {
    // One string takes the bytes of the pages in turn, so the comparison also covers the change
    // from one page to the next.
    printer::escp::AppendPage(bytes, page);
    pageLines.push_back(page.LineCount());
  }
  EXPECT_EQ(bytes, GoldenBytes(GetParam().golden));
  EXPECT_EQ(pageLines, GetParam().pageLines);
}

// From -2 to 2 there are four years, as year 0 is skipped, hence 3 + 4 * 11 = 47 lines. When the
// last year lies before the first, 14 lines mean that one year is still listed.
INSTANTIATE_TEST_SUITE_P(
    Listings, ListingPagesGolden,
    ::testing::Values(GoldenCase{"Defaults", 31, 31, "defaults.txt", {14}},
                      GoldenCase{"FiveYearsFillAPage", 1989, 1993, "five_years.txt", {66}},
                      GoldenCase{"SixYearsStartPageTwo", 1989, 1994, "six_years.txt", {66, 14}},
                      GoldenCase{"NoYearZero", -2, 2, "bc_to_ad.txt", {47}},
                      GoldenCase{
                          "LastYearBeforeTheFirst", 2000, 1990, "last_before_first.txt", {14}}),
    CaseName{});

TEST(ListingPages, APageIsAHeaderFiveYearsAndThePageEnd) {
  const auto pages = Pages(1989, 1994);
  ASSERT_EQ(pages.size(), 2U);
  std::vector<std::size_t> blockLines;
  for (const auto& block : pages[0].blocks) blockLines.push_back(block.lines.size());
  // The sum is the full 66 lines: 3 + 5 * 11 + 8, the last block filling up the form. The second
  // page stops after its one year and has no such block.
  EXPECT_EQ(blockLines, (std::vector<std::size_t>{3, 11, 11, 11, 11, 11, 8}));
  blockLines.clear();
  for (const auto& block : pages[1].blocks) blockLines.push_back(block.lines.size());
  EXPECT_EQ(blockLines, (std::vector<std::size_t>{3, 11}));
}

TEST(ListingPages, EachLinePrintsInTheModeItsBytesSelect) {
  const auto pages = Pages(1989, 1989);
  ASSERT_EQ(pages.size(), 1U);
  const auto& header = pages[0].blocks.at(0).lines;
  const auto& year = pages[0].blocks.at(1).lines;
  EXPECT_EQ(header[0].start, LineStart::Initialise);
  EXPECT_EQ(header[1].start, LineStart::SelectMode);
  EXPECT_EQ(header[1].mode, PrintMode{0xB8});
  EXPECT_EQ(header[1].text, "Luntar 1                        page 1");
  EXPECT_EQ(header[2].mode, PrintMode{});
  // 0xDD differs from the 0x5D of the lines below only in bit 0x80, so year[1] has to select a
  // mode again before the rest can keep it.
  EXPECT_EQ(year[0].mode, PrintMode{0xDD});
  EXPECT_EQ(year[0].text, "Holy Days for 1989  AD  ");
  EXPECT_EQ(year[1].start, LineStart::SelectMode);
  EXPECT_EQ(year[1].mode, PrintMode{0x5D});
  for (std::size_t line = 2; line < year.size(); ++line) {
    EXPECT_EQ(year[line].start, LineStart::KeepMode) << "line " << line;
    EXPECT_EQ(year[line].mode, PrintMode{0x5D}) << "line " << line;
  }
  EXPECT_EQ(year[9].text, "* - Observed the previous evening after sunset");
  EXPECT_EQ(year[10].text, "");
}

TEST(ListingPages, TheLongestListingHasPage1556WithOneBlock) {
  std::size_t count = 0;
  std::size_t fullPages = 0;
  PrintedPage last;
  // 3761 years BC and 4015 AD make 7,776 years: 1,555 pages of five and one year over. The
  // callback keeps just the latest page instead of storing them all.
  reports::ForEachListingPage(-3761, 4015, [&](const PrintedPage& page) {
    ++count;
    if (page.LineCount() == printer::PageLines) ++fullPages;
    last = page;
  });
  EXPECT_EQ(count, 1556U);
  EXPECT_EQ(fullPages, 1555U);
  EXPECT_EQ(last.LineCount(), 14U);
  EXPECT_EQ(last.blocks.at(0).lines.at(1).text, "Luntar 1                        page 1556");
  EXPECT_EQ(last.blocks.at(1).lines.at(0).text, "Holy Days for 4015  AD  ");
}

// A negative year is named as BC without its sign. The title repeats the range as asked, even 2000
// to 1990, whose listing holds one year.
TEST(ListingTitle, NamesTheRangeAskedFor) {
  EXPECT_EQ(reports::ListingTitle(31, 31), "Holy Days 31 AD to 31 AD");
  EXPECT_EQ(reports::ListingTitle(-2, 2), "Holy Days 2 BC to 2 AD");
  EXPECT_EQ(reports::ListingTitle(-3761, 4015), "Holy Days 3761 BC to 4015 AD");
  EXPECT_EQ(reports::ListingTitle(2000, 1990), "Holy Days 2000 AD to 1990 AD");
}

}  // namespace
}  // namespace luntar::test_support
