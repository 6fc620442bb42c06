#include "cli/dates_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace luntar::cli {
namespace {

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

TEST(PlainOutput, Ad1989IsTheBlockOfThePrintedListing) {
  const std::string expected =
      "Holy Days for 1989  AD  \n"
      "Passover.....................- Wednesday  April     19  *\n"
      "First Day Unleavened Bread...- Thursday   April     20 \n"
      "                  Last Day...- Wednesday  April     26 \n"
      "Feast of Pentecost...........- Sunday     June      11 \n"
      "Feast of Trumpets............- Sabbath    September 30 \n"
      "Day of Atonement.............- Monday     October   9 \n"
      "Feast of Tabernacles.........- Sabbath    October   14 \n"
      "Last Great Day...............- Sabbath    October   21 \n"
      "* - Observed the previous evening after sunset\n"
      "\n";
  EXPECT_EQ(DatesText({OutputFormat::Plain, 1989, 1989}), expected);
}

TEST(PlainOutput, RangeAcrossTheErasSkipsYearZero) {
  const std::string text = DatesText({OutputFormat::Plain, -2, 2});
  EXPECT_EQ(TitleLines(text),
            (std::vector<std::string>{"Holy Days for 2  BC  ", "Holy Days for 1  BC  ",
                                      "Holy Days for 1  AD  ", "Holy Days for 2  AD  "}));
  EXPECT_EQ(Lines(text).size(), 4U * 11U);
}

TEST(CsvOutput, BcYearRowsAreJulianWithoutPadding) {
  const std::string expected =
      "year,era,holy_day,weekday,month,day,calendar\n"
      "1,BC,Passover,Wednesday,April,7,Julian\n"
      "1,BC,First Day of Unleavened Bread,Thursday,April,8,Julian\n"
      "1,BC,Last Day of Unleavened Bread,Wednesday,April,14,Julian\n"
      "1,BC,Pentecost,Sunday,May,30,Julian\n"
      "1,BC,Trumpets,Sabbath,September,18,Julian\n"
      "1,BC,Atonement,Monday,September,27,Julian\n"
      "1,BC,Tabernacles,Sabbath,October,2,Julian\n"
      "1,BC,Last Great Day,Sabbath,October,9,Julian\n";
  EXPECT_EQ(DatesText({OutputFormat::Csv, -1, -1}), expected);
}

TEST(CsvOutput, GregorianYearRows) {
  const std::string expected =
      "year,era,holy_day,weekday,month,day,calendar\n"
      "2025,AD,Passover,Sabbath,April,12,Gregorian\n"
      "2025,AD,First Day of Unleavened Bread,Sunday,April,13,Gregorian\n"
      "2025,AD,Last Day of Unleavened Bread,Sabbath,April,19,Gregorian\n"
      "2025,AD,Pentecost,Sunday,June,1,Gregorian\n"
      "2025,AD,Trumpets,Tuesday,September,23,Gregorian\n"
      "2025,AD,Atonement,Thursday,October,2,Gregorian\n"
      "2025,AD,Tabernacles,Tuesday,October,7,Gregorian\n"
      "2025,AD,Last Great Day,Tuesday,October,14,Gregorian\n";
  EXPECT_EQ(DatesText({OutputFormat::Csv, 2025, 2025}), expected);
}

TEST(CsvOutput, CalendarChangesAfterAd1582) {
  const std::vector<std::string> lines = Lines(DatesText({OutputFormat::Csv, 1582, 1583}));
  ASSERT_EQ(lines.size(), 17U);
  EXPECT_EQ(lines[5], "1582,AD,Trumpets,Monday,September,17,Julian");
  EXPECT_EQ(lines[13], "1583,AD,Trumpets,Sabbath,September,17,Gregorian");
}

TEST(CsvOutput, FullRangeHasEightRowsForEachOf13760Years) {
  const std::vector<std::string> lines = Lines(DatesText({OutputFormat::Csv, -3761, 9999}));
  ASSERT_EQ(lines.size(), 13'760U * 8U + 1U);
  EXPECT_TRUE(lines[1].starts_with("3761,BC,Passover,")) << lines[1];
  EXPECT_TRUE(lines.back().starts_with("9999,AD,Last Great Day,")) << lines.back();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.starts_with("0,"); }),
            0);
}

TEST(WriteDates, HandsOverLargePiecesThatJoinToTheWholeText) {
  const DatesRequest request{OutputFormat::Plain, 1, 2000};
  std::string joined;
  int pieces = 0;
  const WriteOutcome outcome = WriteDates(request, [&](std::string_view piece) {
    joined.append(piece);
    ++pieces;
    return true;
  });
  EXPECT_EQ(outcome, WriteOutcome::Done);
  EXPECT_EQ(joined, DatesText(request));
  // About 1 MB of text: neither one write per line nor a single huge one.
  EXPECT_GT(pieces, 1);
  EXPECT_LT(pieces, 100);
}

TEST(WriteDates, StopsAtTheFirstFailedPiece) {
  int calls = 0;
  const WriteOutcome outcome =
      WriteDates({OutputFormat::Csv, -3761, 9999}, [&calls](std::string_view) {
        ++calls;
        return false;
      });
  EXPECT_EQ(outcome, WriteOutcome::SinkFailed);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace luntar::cli
