// The Holy Days with a place, in-process: the results window keeps its
// frame, footnote and hint and fills only its inside with the place's
// lines, in the window's own colours; the listing's pages keep 66 lines
// with a longer block; the lines' own rules (the time's column, long names,
// the heading's note).

#include <gtest/gtest.h>

#include <string>

#include "reports/holy_days_screen.h"
#include "reports/text/begin_times.h"
#include "reports/text/listing_pages.h"
#include "reports/text/report_line.h"
#include "tests/place/system_zones.h"
#include "tests/reports/report_fixture.h"

namespace luntar::test_support {
namespace {

constexpr int ResultsLeft = 5, ResultsRight = 70, ResultsTop = 8, ResultsBottom = 21;

using TimedWindowTest = ReportFixture;

// The frame, the empty row above the footnote, the footnote with its hint
// stay as they are without a place (holy_days_screen_test.cpp); the lines
// inside run from the window's column 2 to its last, in its white on red.
TEST_F(TimedWindowTest, FillsOnlyTheInsideAndKeepsItsColours) {
  const place::SunsetClock jerusalem = ClockOfPlace("Asia/Jerusalem");
  context.sunsets = &jerusalem;
  terminal.Type("\r\r");
  EXPECT_FALSE(Run(reports::FindHolyDays));
  EXPECT_EQ(Row(ResultsTop, ResultsLeft, ResultsRight),
            "╒══════════════════Holy Days for Year Selected═══════════════════╕");
  EXPECT_EQ(Row(ResultsBottom - 2, ResultsLeft, ResultsRight), "│" + std::string(64, ' ') + "│");
  EXPECT_EQ(Row(ResultsBottom - 1, ResultsLeft, ResultsRight),
            "│ * - Observed the previous evening after sunset  <ESC> to return│");
  EXPECT_EQ(Attributes(ResultsTop, ResultsLeft, ResultsRight), "54*19 1A*27 54*20");
  EXPECT_EQ(Attributes(ResultsBottom - 2, ResultsLeft, ResultsRight), "54 44*64 54");
  EXPECT_EQ(Attributes(ResultsBottom - 1, ResultsLeft, ResultsRight), "54 44 4F*46 44*2 4F*15 54");
  EXPECT_EQ(Attributes(ResultsBottom, ResultsLeft, ResultsRight), "54*66");

  const std::string title = RowText(LastCells(), ResultsTop + 1, ResultsLeft + 2, ResultsRight - 1);
  EXPECT_EQ(title, reports::TimedTitleLine(1989, "Jerusalem"));
  EXPECT_TRUE(title.ends_with("Jerusalem"));
  const std::string passover =
      RowText(LastCells(), ResultsTop + 3, ResultsLeft + 2, ResultsRight - 1);
  EXPECT_EQ(passover.substr(0, 58), "Passover.....................- Wednesday  April     19  * ");
  EXPECT_NE(passover.substr(58, 5), reports::NoSunsetTime);
  EXPECT_EQ(Attributes(ResultsTop + 1, ResultsLeft, ResultsRight), "54 44 4F*63 54");
  EXPECT_EQ(Attributes(ResultsTop + 3, ResultsLeft, ResultsRight), "54 44 4F*63 54");
  EXPECT_EQ(Attributes(ResultsTop + 2, ResultsLeft, ResultsRight), "54 44 4F*63 54");
}

TEST(BeginTimes, ALongNameIsCutBeforeTheTitle) {
  const std::string line = reports::TimedTitleLine(1989, std::string(80, 'x'));
  EXPECT_EQ(line.size(), reports::TimedLineLength);
  EXPECT_TRUE(line.starts_with(reports::TitleLine(1989) + "  x"));
}

TEST(BeginTimes, TheHeadingSaysWhatAMissingTimeMeans) {
  place::YearTimes times{};
  EXPECT_EQ(
      reports::BeginsHeadingLine(times),
      std::string(63 - reports::BeginsHeading.size(), ' ') + std::string(reports::BeginsHeading));
  times[3].begins.kind = place::SunsetKind::MidnightSun;
  EXPECT_TRUE(reports::BeginsHeadingLine(times).starts_with("--:-- midnight sun  "));
  times[0].begins.kind = place::SunsetKind::PolarNight;
  const std::string both = reports::BeginsHeadingLine(times);
  EXPECT_TRUE(both.starts_with("--:-- midnight sun or polar night ")) << both;
  EXPECT_TRUE(both.ends_with(reports::BeginsHeading)) << both;
  EXPECT_EQ(both.size(), reports::TimedLineLength);
}

std::vector<printer::PrintedPage> PagesOf(std::int16_t first, std::int16_t last,
                                          const place::SunsetClock& clock) {
  std::vector<printer::PrintedPage> pages;
  reports::ForEachListingPage(
      first, last, [&pages](const printer::PrintedPage& page) { pages.push_back(page); }, &clock);
  return pages;
}

TEST(TimedListing, FiveYearsStillFillAPageOfSixtySixLines) {
  const place::SunsetClock clock = ClockOfPlace("America/New_York");
  const auto pages = PagesOf(1989, 1994, clock);
  ASSERT_EQ(pages.size(), 2U);
  std::vector<std::size_t> blockLines;
  for (const auto& block : pages[0].blocks) blockLines.push_back(block.lines.size());
  EXPECT_EQ(blockLines, (std::vector<std::size_t>{3, 12, 12, 12, 12, 12, 3}));
  EXPECT_EQ(pages[0].LineCount(), 66U);
  EXPECT_EQ(pages[1].LineCount(), 15U);
  const auto& year = pages[0].blocks.at(1).lines;
  EXPECT_EQ(year[0].mode, printer::PrintMode{0xDD});
  EXPECT_EQ(year[0].text, reports::TimedTitleLine(1989, "New York"));
  EXPECT_EQ(year[1].start, printer::LineStart::SelectMode);
  EXPECT_EQ(year[1].mode, printer::PrintMode{0x5D});
  EXPECT_TRUE(
      year[2].text.starts_with("Passover.....................- Wednesday  April     19  * "));
  EXPECT_EQ(year[10].text, reports::Footnote);
  for (const auto& line : year) EXPECT_LE(line.text.size(), reports::TimedLineLength);
}

}  // namespace
}  // namespace luntar::test_support
