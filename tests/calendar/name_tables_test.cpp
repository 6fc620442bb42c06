// A weekday or month name gives its number, and only the full nine-character
// text of a name does: every other text, however close, gives 0.

#include "calendar/name_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace luntar::calendar {
namespace {

using test_support::PrintTo;

TEST(NameNumbers, EveryNameGivesItsIndexInItsTable) {
  for (std::size_t number = 1; number < WeekdayNames.size(); ++number) {
    // Held in storage of its own, as a text read from elsewhere would be.
    const std::string name(WeekdayNames[number]);
    EXPECT_EQ(WeekdayNumber(name), static_cast<std::int16_t>(number)) << name;
    EXPECT_EQ(MonthNumber(name), 0) << name;
  }
  for (std::size_t number = 1; number < MonthNames.size(); ++number) {
    const std::string name(MonthNames[number]);
    EXPECT_EQ(MonthNumber(name), static_cast<std::int16_t>(number)) << name;
    EXPECT_EQ(WeekdayNumber(name), 0) << name;
  }
}

struct NotANameCase {
  const char* name;
  const char* text;
};

class NotANameTest : public ::testing::TestWithParam<NotANameCase> {};

TEST_P(NotANameTest, GivesNoNumber) {
  const std::string text = GetParam().text;
  EXPECT_EQ(WeekdayNumber(text), 0);
  EXPECT_EQ(MonthNumber(text), 0);
}

constexpr NotANameCase NotANames[] = {
    {"Empty", ""},
    {"WithoutItsFill", "Sunday"},
    {"OneBlankTooMany", "Sunday    "},
    {"OtherCase", "SUNDAY   "},
    {"SaturdayIsNoName", "Saturday "},
    // The same first and fourth letters as names of the tables.
    {"LikeSunday", "Sundae   "},
    {"LikeMarch", "Marco    "},
    {"LikeSeptember", "Septembre"},
    {"CutMonth", "Sept     "},
    {"NineBlanks", "         "},
};

INSTANTIATE_TEST_SUITE_P(Texts, NotANameTest, ::testing::ValuesIn(NotANames),
                         test_support::CaseName{});

}  // namespace
}  // namespace luntar::calendar
