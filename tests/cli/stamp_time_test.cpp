// The moment of the iCalendar DTSTAMP: SOURCE_DATE_EPOCH when it is set.

#include "cli/stamp_time.h"

#include <gtest/gtest.h>

namespace luntar::cli {
namespace {

// Gives StampTime the variable's text and this fixed clock value, then reads the variant it
// returns: seconds or an error. A null or empty text yields the clock; otherwise only plain digits
// from 0 to LastStampTime are taken.
constexpr std::int64_t Now = 1'766'000'000;

// std::get throws if an error is held, which fails the calling test.
std::int64_t Seconds(const std::variant<std::int64_t, StampTimeError>& stamp) {
  return std::get<std::int64_t>(stamp);
}

bool Refused(const std::variant<std::int64_t, StampTimeError>& stamp) {
  return std::holds_alternative<StampTimeError>(stamp);
}

TEST(StampTime, IsTheClockWithoutSourceDateEpoch) {
  EXPECT_EQ(Seconds(StampTime(nullptr, Now)), Now);
  EXPECT_EQ(Seconds(StampTime("", Now)), Now);
}

TEST(StampTime, IsSourceDateEpochWhenSet) {
  EXPECT_EQ(Seconds(StampTime("1700000000", Now)), 1'700'000'000);
  EXPECT_EQ(Seconds(StampTime("0", Now)), 0);
  // The last second of the year 9999 in UTC.
  EXPECT_EQ(Seconds(StampTime("253402300799", Now)), LastStampTime);
}

TEST(StampTime, RefusesWhatIsNoTimeThatICalendarCanWrite) {
  for (const char* value : {"yesterday", "-1", "+5", "1.5", " 1", "17e8"}) {
    EXPECT_TRUE(Refused(StampTime(value, Now))) << value;
  }
  EXPECT_TRUE(Refused(StampTime("253402300800", Now)));
  // Too large for 64 bits, so it must be refused and not wrap round.
  EXPECT_TRUE(Refused(StampTime("99999999999999999999999999", Now)));
}

}  // namespace
}  // namespace luntar::cli
