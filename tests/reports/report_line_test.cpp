/*
 * Pins down the exact text that the report's line builders return, from the general joiner and the
 * number writer up to finished holy day and title lines. Expected strings are spelled out blank by
 * blank, so a change in padding or separators fails here before it shifts a column on paper or
 * screen. The line tests draw on one fixed schedule, and the loops turn an index into a holy day
 * to reach each one in turn. Number and title cases come from tables, whose rows name the
 * generated tests. Nothing is shared between tests, so their order does not matter.
 */
#include "reports/text/report_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/case_name.h"

namespace luntar::reports {
namespace {

using calendar::HolyDayCount;
using calendar::HolyDaySchedule;

// The Holy Days of AD 1989, written out so that these tests do not need the
// calendar computation.
HolyDaySchedule Schedule1989() {
  // Weekday and month texts are padded to nine characters, the length of "Wednesday" and
  // "September". The line builder is expected to add no padding of its own, so a shorter text here
  // would pull the later columns to the left.
  HolyDaySchedule schedule;
  schedule[HolyDay::Passover] = {"Wednesday", "April    ", 19};
  schedule[HolyDay::FirstDayUnleavenedBread] = {"Thursday ", "April    ", 20};
  schedule[HolyDay::LastDayUnleavenedBread] = {"Wednesday", "April    ", 26};
  schedule[HolyDay::Pentecost] = {"Sunday   ", "June     ", 11};
  schedule[HolyDay::Trumpets] = {"Sabbath  ", "September", 30};
  schedule[HolyDay::Atonement] = {"Monday   ", "October  ", 9};
  schedule[HolyDay::Tabernacles] = {"Sabbath  ", "October  ", 14};
  schedule[HolyDay::LastGreatDay] = {"Sabbath  ", "October  ", 21};
  return schedule;
}

// The cast checks nothing; callers keep the index below HolyDayCount.
HolyDay HolyDayAt(std::size_t index) { return static_cast<HolyDay>(index); }

// The first two parts touch, two blanks follow the second, and one blank stands before each of the
// last two.
TEST(FormatReportLine, JoinsWithTwoBlanksThenSingleBlanksAndTrimsNothing) {
  EXPECT_EQ(FormatReportLine("a", "b", "c", "d", "e"), "ab  c d e");
  // Blanks inside the parts add to the separators: "b " brings one, the separator two and " c"
  // one, which makes the four between b and c.
  EXPECT_EQ(FormatReportLine(" a ", "b ", " c", "d  ", "  e"), " a b    c d     e");
  // Empty parts do not drop their separators, so 0 + 2 + 1 + 1 blanks remain.
  EXPECT_EQ(FormatReportLine("", "", "", "", ""), "    ");
}

struct NumberCase {
  const char* name;
  std::int32_t value;
  std::string_view text;
};

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesPlainDecimal) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

// The lowest value is the edge case: its magnitude, 2147483648, does not fit in 32 signed bits, so
// writing the digits after a plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest,
                         testing::Values(NumberCase{"Zero", 0, "0"}, NumberCase{"OneDigit", 4, "4"},
                                         NumberCase{"Year", 1989, "1989"},
                                         NumberCase{"MinusOne", -1, "-1"},
                                         NumberCase{"Benchmark", -3761, "-3761"},
                                         NumberCase{"Ten", 10, "10"},
                                         NumberCase{"Lowest", INT32_MIN, "-2147483648"},
                                         NumberCase{"Highest", INT32_MAX, "2147483647"}),
                         test_support::CaseName{});

// The fixed width of 31 is what makes the weekday start at character 32 in each line.
TEST(ReportLabel, EveryLabelIsThirtyOneCharactersEndingInDashBlank) {
  for (std::size_t index = 0; index < HolyDayCount; ++index) {
    const std::string_view label = ReportLabel(HolyDayAt(index));
    EXPECT_EQ(label.size(), 31U) << label;
    EXPECT_TRUE(label.ends_with("- ")) << label;
  }
}

TEST(ReportLabel, FollowsTheReportOrder) {
  EXPECT_EQ(ReportLabel(HolyDay::Passover), "Passover.....................- ");
  // A sub-entry is indented instead of repeating its feast's name: 18 blanks plus the 13
  // characters of "Last Day...- " again give 31.
  EXPECT_EQ(ReportLabel(HolyDay::LastDayUnleavenedBread), std::string(18, ' ') + "Last Day...- ");
  EXPECT_EQ(ReportLabel(HolyDay::Pentecost), "Feast of Pentecost...........- ");
  EXPECT_EQ(ReportLabel(HolyDay::Atonement), "Day of Atonement.............- ");
  EXPECT_EQ(ReportLabel(HolyDay::LastGreatDay), "Last Great Day...............- ");
}

TEST(ReportMark, OnlyPassoverIsMarked) {
  EXPECT_EQ(ReportMark(HolyDay::Passover), " *");
  // Starting at 1 skips Passover, which relies on it being the first enumerator.
  for (std::size_t index = 1; index < HolyDayCount; ++index) {
    EXPECT_EQ(ReportMark(HolyDayAt(index)), "") << index;
  }
}

// The length adds up as label 31, weekday 9, two blanks, month 9, a blank, day 2, a blank and the
// two-character mark, together 57.
TEST(HolyDayLine, PassoverOf1989IsFiftySevenCharactersEndingInTheMark) {
  const std::string line = HolyDayLine(HolyDay::Passover, Schedule1989()[HolyDay::Passover]);
  EXPECT_EQ(line, "Passover.....................- Wednesday  April     19  *");
  EXPECT_EQ(line.size(), 57U);
}

// Against the Passover line, one digit and the two-character mark are gone, which takes 57 down to
// 54. The day is not padded, so a one-digit day starts in the same column as a two-digit one.
TEST(HolyDayLine, AtonementOf1989HasAOneDigitDayAndOneTrailingBlank) {
  const std::string line = HolyDayLine(HolyDay::Atonement, Schedule1989()[HolyDay::Atonement]);
  EXPECT_EQ(line, "Day of Atonement.............- Monday     October   9 ");
  EXPECT_EQ(line.size(), 54U);
}

// The weekday fills characters 32 to 40, two blanks follow, the month fills 43 to 51, and after
// one blank the day begins at 53.
TEST(HolyDayLine, ColumnsLineUpInEveryLine) {
  const HolyDaySchedule schedule = Schedule1989();
  for (std::size_t index = 0; index < HolyDayCount; ++index) {
    const HolyDay day = HolyDayAt(index);
    const std::string line = HolyDayLine(day, schedule[day]);
    // Character positions count from 1.
    EXPECT_EQ(line.substr(32 - 1, 9), schedule[day].weekday) << line;
    EXPECT_EQ(line.substr(43 - 1, 9), schedule[day].month) << line;
    // Without a length, substr runs to the end of the line, so this also catches stray characters
    // after the mark.
    EXPECT_EQ(line.substr(53 - 1),
              NumberText(schedule[day].day) + " " + std::string(ReportMark(day)))
        << line;
  }
}

// The blank before the mark is written even where the mark is empty, hence the trailing blank.
TEST(HolyDayLine, UnmarkedLinesEndInTheDayAndOneBlank) {
  const HolyDaySchedule schedule = Schedule1989();
  EXPECT_EQ(HolyDayLine(HolyDay::Trumpets, schedule[HolyDay::Trumpets]),
            "Feast of Trumpets............- Sabbath    September 30 ");
  EXPECT_EQ(HolyDayLine(HolyDay::LastDayUnleavenedBread, schedule[HolyDay::LastDayUnleavenedBread]),
            "                  Last Day...- Wednesday  April     26 ");
}

// The appending forms must neither clear the string nor add a separator. The gaps in the result
// are the title's own two closing blanks and the blank that ends the unmarked line; the "x" and
// the title touch.
TEST(AppendedLines, AddToWhatIsAlreadyThere) {
  std::string out = "x";
  AppendTitleLine(out, -500);
  AppendHolyDayLine(out, HolyDay::Atonement, Schedule1989()[HolyDay::Atonement]);
  AppendNumberText(out, -12);
  EXPECT_EQ(out,
            "xHoly Days for 500  BC  Day of Atonement.............- Monday     October   9 -12");
}

struct TitleCase {
  const char* name;
  std::int16_t year;
  std::string_view line;
};

class TitleLineTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleLineTest, ShowsTheYearWithoutSignAndItsEra) {
  EXPECT_EQ(TitleLine(GetParam().year), GetParam().line);
}

// Years before Christ lose their sign and gain BC. The lowest 16-bit year must show 32768, which a
// 16-bit negation could not hold.
INSTANTIATE_TEST_SUITE_P(Cases, TitleLineTest,
                         testing::Values(TitleCase{"Ad1989", 1989, "Holy Days for 1989  AD  "},
                                         TitleCase{"Ad1", 1, "Holy Days for 1  AD  "},
                                         TitleCase{"Bc1", -1, "Holy Days for 1  BC  "},
                                         TitleCase{"Bc500", -500, "Holy Days for 500  BC  "},
                                         TitleCase{"Benchmark", -3761, "Holy Days for 3761  BC  "},
                                         TitleCase{"LowestSixteenBit", INT16_MIN,
                                                   "Holy Days for 32768  BC  "}),
                         test_support::CaseName{});

// The parts are 14 characters up to the year, 4 digits, two blanks, the era and two closing
// blanks.
TEST(TitleLine, DefaultYearIsTwentyFourCharacters) { EXPECT_EQ(TitleLine(1989).size(), 24U); }

// The sign alone decides, so zero falls on the AD side.
TEST(EraText, NegativeYearsAreBc) {
  EXPECT_EQ(EraText(-1), "BC");
  EXPECT_EQ(EraText(1), "AD");
  EXPECT_EQ(EraText(0), "AD");
}

}  // namespace
}  // namespace luntar::reports
