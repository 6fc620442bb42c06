/*
 * Pins down the text that DatesText builds for a range of years, byte for byte where the layout
 * matters and by line counts over the widest range used here. Small helpers split that text into
 * lines or pick out the year titles, and the plain and CSV tests compare the result with literal
 * rows. The last tests drive WriteDates with a callback as its sink: they join the pieces and hold
 * them against DatesText for the same request, then let the callback refuse and expect the writing
 * to stop at once. Years go in as signed numbers, negative for BC, with no year 0 between -1 and
 * 1.
 */
#include "cli/dates_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace luntar::cli {
namespace {

// std::getline drops each newline and yields no extra line after the last one, but an empty line
// inside the text counts. A plain block ending in "\n\n" therefore gives its blank separator as
// one line, which the counts of 11 rely on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> TitleLines(const std::string& text) {
  std::vector<std::string> titles;
  for (const std::string& line : Lines(text)) {
    if (line.starts_with("Holy Days for ")) titles.push_back(line);
  }
  return titles;
}

// The block of the printed listing, without the blanks that end its lines
// there: the title's two after the era and the one after each day.
TEST(PlainOutput, Ad1989IsTheBlockOfThePrintedListingWithoutTrailingBlanks) {
  const std::string expected =
      "Holy Days for 1989  AD\n"
      "Passover.....................- Wednesday  April     19  *\n"
      "First Day Unleavened Bread...- Thursday   April     20\n"
      "                  Last Day...- Wednesday  April     26\n"
      "Feast of Pentecost...........- Sunday     June      11\n"
      "Feast of Trumpets............- Sabbath    September 30\n"
      "Day of Atonement.............- Monday     October   9\n"
      "Feast of Tabernacles.........- Sabbath    October   14\n"
      "Last Great Day...............- Sabbath    October   21\n"
      "* - Observed the previous evening after sunset\n"
      "\n";
  // The request holds the format, the first year and the last year, both included, so the same
  // year twice asks for a single block.
  EXPECT_EQ(DatesText({OutputFormat::Plain, 1989, 1989}), expected);
}

TEST(PlainOutput, NoLineOfTheWholeRangeEndsInABlank) {
  const std::vector<std::string> lines = Lines(DatesText({OutputFormat::Plain, -3761, 9999}));
  // 3,761 BC years and 9,999 AD years make 13,760, as there is no year 0. Each has 11 lines: the
  // title, eight days, the footnote and the blank line.
  ASSERT_EQ(lines.size(), 13'760U * 11U);
  for (const std::string& line : lines) {
    // ASSERT rather than EXPECT, so that a layout mistake stops at the first bad line instead of
    // reporting up to 151,360 of them.
    ASSERT_FALSE(line.ends_with(' ')) << "'" << line << "'";
  }
}

TEST(PlainOutput, RangeAcrossTheErasSkipsYearZero) {
  const std::string text = DatesText({OutputFormat::Plain, -2, 2});
  // From -2 to 2 there are five integers but only four years. The order matters too: BC years
  // count down towards the change of era.
  EXPECT_EQ(TitleLines(text),
            (std::vector<std::string>{"Holy Days for 2  BC", "Holy Days for 1  BC",
                                      "Holy Days for 1  AD", "Holy Days for 2  AD"}));
  EXPECT_EQ(Lines(text).size(), 4U * 11U);
}

// The seven columns of 1.11 come first and unchanged, so that scripts
// written against them keep working; the dates that programs can read
// follow. Gregorian and Hebrew dates as python3-convertdate gives them.
TEST(CsvOutput, BcYearRowsAreJulianWithAstronomicalIsoYears) {
  // 1 BC is year 0000 in ISO numbering, and in that year the Julian date runs two days ahead of
  // the Gregorian one: 7 April against 5 April. The Hebrew year goes from 3760 to 3761 at
  // Trumpets, 1 Tishri, in the middle of the rows.
  const std::string expected =
      "year,era,holy_day,weekday,month,day,calendar,date,gregorian_date,hebrew_date\n"
      "1,BC,Passover,Wednesday,April,7,Julian,0000-04-07,0000-04-05,14 Nisan 3760\n"
      "1,BC,First Day of Unleavened Bread,Thursday,April,8,Julian,0000-04-08,0000-04-06,"
      "15 Nisan 3760\n"
      "1,BC,Last Day of Unleavened Bread,Wednesday,April,14,Julian,0000-04-14,0000-04-12,"
      "21 Nisan 3760\n"
      "1,BC,Pentecost,Sunday,May,30,Julian,0000-05-30,0000-05-28,8 Sivan 3760\n"
      "1,BC,Trumpets,Sabbath,September,18,Julian,0000-09-18,0000-09-16,1 Tishri 3761\n"
      "1,BC,Atonement,Monday,September,27,Julian,0000-09-27,0000-09-25,10 Tishri 3761\n"
      "1,BC,Tabernacles,Sabbath,October,2,Julian,0000-10-02,0000-09-30,15 Tishri 3761\n"
      "1,BC,Last Great Day,Sabbath,October,9,Julian,0000-10-09,0000-10-07,22 Tishri 3761\n";
  EXPECT_EQ(DatesText({OutputFormat::Csv, -1, -1}), expected);
}

TEST(CsvOutput, GregorianYearRows) {
  // In a Gregorian year the date and gregorian_date columns are equal. The CSV has shorter names
  // than the plain listing for some days, such as Pentecost for Feast of Pentecost.
  const std::string expected =
      "year,era,holy_day,weekday,month,day,calendar,date,gregorian_date,hebrew_date\n"
      "2025,AD,Passover,Sabbath,April,12,Gregorian,2025-04-12,2025-04-12,14 Nisan 5785\n"
      "2025,AD,First Day of Unleavened Bread,Sunday,April,13,Gregorian,2025-04-13,2025-04-13,"
      "15 Nisan 5785\n"
      "2025,AD,Last Day of Unleavened Bread,Sabbath,April,19,Gregorian,2025-04-19,2025-04-19,"
      "21 Nisan 5785\n"
      "2025,AD,Pentecost,Sunday,June,1,Gregorian,2025-06-01,2025-06-01,5 Sivan 5785\n"
      "2025,AD,Trumpets,Tuesday,September,23,Gregorian,2025-09-23,2025-09-23,1 Tishri 5786\n"
      "2025,AD,Atonement,Thursday,October,2,Gregorian,2025-10-02,2025-10-02,10 Tishri 5786\n"
      "2025,AD,Tabernacles,Tuesday,October,7,Gregorian,2025-10-07,2025-10-07,15 Tishri 5786\n"
      "2025,AD,Last Great Day,Tuesday,October,14,Gregorian,2025-10-14,2025-10-14,"
      "22 Tishri 5786\n";
  EXPECT_EQ(DatesText({OutputFormat::Csv, 2025, 2025}), expected);
}

TEST(CsvOutput, CalendarChangesAfterAd1582) {
  const std::vector<std::string> lines = Lines(DatesText({OutputFormat::Csv, 1582, 1583}));
  // One header and two years of eight rows. Trumpets is the fifth row of a year, so it stands at
  // index 5 for 1582 and at 8 + 5 = 13 for 1583.
  ASSERT_EQ(lines.size(), 17U);
  // The ten days between the calendars show here: 17 September Julian is 27 September Gregorian. A
  // year later both columns hold the same date.
  EXPECT_EQ(lines[5],
            "1582,AD,Trumpets,Monday,September,17,Julian,1582-09-17,1582-09-27,"
            "1 Tishri 5343");
  EXPECT_EQ(lines[13],
            "1583,AD,Trumpets,Sabbath,September,17,Gregorian,1583-09-17,1583-09-17,"
            "1 Tishri 5344");
}

TEST(CsvOutput, EarliestYearsHaveFourDigitNegativeIsoYears) {
  const std::vector<std::string> lines = Lines(DatesText({OutputFormat::Csv, -500, -500}));
  ASSERT_EQ(lines.size(), 9U);
  // A BC year n is written as 1 - n: 500 BC becomes -0499 and 3761 BC becomes -3760, with the sign
  // in front of four padded digits.
  EXPECT_TRUE(lines[1].starts_with("500,BC,Passover,Friday,April,3,Julian,-0499-04-03,"))
      << lines[1];
  const std::vector<std::string> first = Lines(DatesText({OutputFormat::Csv, -3761, -3761}));
  EXPECT_TRUE(first[1].starts_with("3761,BC,Passover,Friday,April,26,Julian,-3760-04-26,"))
      << first[1];
}

TEST(CsvOutput, FullRangeHasEightRowsForEachOf13760Years) {
  const std::vector<std::string> lines = Lines(DatesText({OutputFormat::Csv, -3761, 9999}));
  ASSERT_EQ(lines.size(), 13'760U * 8U + 1U);
  EXPECT_TRUE(lines[1].starts_with("3761,BC,Passover,")) << lines[1];
  EXPECT_TRUE(lines.back().starts_with("9999,AD,Last Great Day,")) << lines.back();
  // No row may carry a year 0, which a plain count from -3761 to 9999 would produce.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("0,"); }),
            0);
}

// The text comes in pieces of some size, cut between years, and the pieces
// join to the text built whole; every format is checked across the cuts.
TEST(WriteDatesTest, HandsOverLargePiecesThatJoinToTheWholeText) {
  for (const OutputFormat format :
       {OutputFormat::Plain, OutputFormat::Csv, OutputFormat::Json, OutputFormat::Ics}) {
    // An iCalendar date has four year digits and no sign, so that format starts at AD 1. Both arms
    // are std::int16_t to give the conditional that type; plain literals would make it an int,
    // which braces refuse to narrow.
    const DatesRequest request{
        format, format == OutputFormat::Ics ? std::int16_t{1} : std::int16_t{-700}, 2000};
    std::string joined;
    int pieces = 0;
    const WriteOutcome outcome = WriteDates(request, {}, [&](std::string_view piece) {
      // The piece is only a view, so its characters are copied before the callback returns.
      joined.append(piece);
      ++pieces;
      return true;
    });
    EXPECT_EQ(outcome, WriteOutcome::Done);
    EXPECT_EQ(joined, DatesText(request)) << InfoOf(format).name;
    // Megabytes of text: neither one write per line nor a single huge one.
    EXPECT_GT(pieces, 4) << InfoOf(format).name;
    EXPECT_LT(pieces, 200) << InfoOf(format).name;
  }
}

TEST(WriteDatesTest, StopsAtTheFirstFailedPiece) {
  int calls = 0;
  const WriteOutcome outcome =
      WriteDates({OutputFormat::Csv, -3761, 9999}, {}, [&calls](std::string_view) {
        ++calls;
        return false;
      });
  EXPECT_EQ(outcome, WriteOutcome::SinkFailed);
  // Exactly one call shows that a refused piece is neither tried again nor followed by another.
  EXPECT_EQ(calls, 1);
}

TEST(WriteDatesTest, StopsWhenTheReaderGoesAwayLater) {
  int calls = 0;
  const WriteOutcome outcome = WriteDates({OutputFormat::Json, -3761, 9999}, {},
                                          [&calls](std::string_view) { return ++calls < 5; });
  EXPECT_EQ(outcome, WriteOutcome::SinkFailed);
  EXPECT_EQ(calls, 5);
}

}  // namespace
}  // namespace luntar::cli
