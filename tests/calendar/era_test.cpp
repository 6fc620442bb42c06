// The era numbering: the year that follows another, across the missing year 0.

#include "calendar/era.h"

#include <gtest/gtest.h>

namespace luntar::calendar {
namespace {

TEST(NextYear, SkipsYearZero) {
  EXPECT_EQ(NextYear(-2), -1);
  EXPECT_EQ(NextYear(-1), 1);
  EXPECT_EQ(NextYear(1), 2);
}

TEST(NextYear, WalksTheWholeRangeOnceWithoutYearZero) {
  int years = 0;
  auto year = static_cast<std::int16_t>(FirstSupportedYear);
  for (; year < LastSupportedYear; year = NextYear(year)) {
    ASSERT_TRUE(IsSupportedYear(year)) << year;
    ++years;
  }
  EXPECT_EQ(year, LastSupportedYear);
  EXPECT_EQ(years + 1, 3761 + 9999) << "every BC and AD year once";
}

}  // namespace
}  // namespace luntar::calendar
