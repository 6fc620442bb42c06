#pragma once
// The data that the whole Holy Day computation works on: the name tables,
// the molad time span, the working record of one run and its result.

#include <array>
#include <cstdint>
#include <string_view>

namespace luntar::calendar {

// Weekday and month names are handled as texts throughout: every name is
// exactly nine characters, padded with blanks, and compared as a whole.
using NameText = std::string_view;
inline constexpr std::size_t NameLength = 9;

// Indexed by number, so that index 0, no day and no month, holds no name.
inline constexpr std::array<NameText, 8> WeekdayNames = {
    "",           // 0
    "Sunday   ",  // 1
    "Monday   ",  // 2
    "Tuesday  ",  // 3
    "Wednesday",  // 4
    "Thursday ",  // 5
    "Friday   ",  // 6
    "Sabbath  ",  // 7
};
inline constexpr std::array<NameText, 13> MonthNames = {
    "",           // 0
    "January  ",  // 1
    "February ",  // 2
    "March    ",  // 3
    "April    ",  // 4
    "May      ",  // 5
    "June     ",  // 6
    "July     ",  // 7
    "August   ",  // 8
    "September",  // 9
    "October  ",  // 10
    "November ",  // 11
    "December ",  // 12
};

// The weekdays that the rules of the computation name.
inline constexpr NameText Sunday = WeekdayNames[1];
inline constexpr NameText Monday = WeekdayNames[2];
inline constexpr NameText Tuesday = WeekdayNames[3];
inline constexpr NameText Wednesday = WeekdayNames[4];
inline constexpr NameText Thursday = WeekdayNames[5];
inline constexpr NameText Friday = WeekdayNames[6];
inline constexpr NameText Sabbath = WeekdayNames[7];

// The index of `name` in `table`, from 1 on; 0 when it is none of its names.
// Only the full nine-character text matches.
template <std::size_t Size>
constexpr std::int16_t NumberOfName(const std::array<NameText, Size>& table, NameText name) {
  if (name.size() != NameLength) return 0;
  for (std::size_t index = 1; index < Size; ++index) {
    if (std::char_traits<char>::compare(table[index].data(), name.data(), NameLength) == 0) {
      return static_cast<std::int16_t>(index);
    }
  }
  return 0;
}

// For the computations that count in days and months: the number of a
// weekday name (1 Sunday to 7 Sabbath) or of a month name (1 to 12), 0 for
// any other text.
constexpr std::int16_t WeekdayNumber(NameText name) { return NumberOfName(WeekdayNames, name); }
constexpr std::int16_t MonthNumber(NameText name) { return NumberOfName(MonthNames, name); }

static_assert(
    [] {
      for (const NameText name : WeekdayNames) {
        if (name.size() != NameLength && !name.empty()) return false;
      }
      for (const NameText name : MonthNames) {
        if (name.size() != NameLength && !name.empty()) return false;
      }
      return true;
    }(),
    "every name is nine characters");
static_assert(WeekdayNumber("Sabbath  ") == 7 && WeekdayNumber("Sabbath") == 0);
static_assert(MonthNumber("September") == 9 && MonthNumber("") == 0);

// 3761 BC in the signed year numbering (negative years are BC).
inline constexpr std::int16_t BenchmarkYear = -3761;

inline constexpr std::int32_t PartsPerHour = 1080;
inline constexpr std::int32_t HoursPerDay = 24;

// A span of days, hours and parts; hours count from midnight and day 1 of a
// week count is Sunday. Intermediate values may be negative or out of range.
struct MoladTime {
  std::int32_t days = 0;
  std::int32_t hours = 0;
  std::int32_t parts = 0;
  friend bool operator==(const MoladTime&, const MoladTime&) = default;
};

// The eight Holy Days in report order.
enum class HolyDay : std::uint8_t {
  Passover,
  FirstDayUnleavenedBread,
  LastDayUnleavenedBread,
  Pentecost,
  Trumpets,
  Atonement,
  Tabernacles,
  LastGreatDay,
};
inline constexpr std::size_t HolyDayCount = 8;

struct HolyDayEntry {
  NameText weekday;      // one of WeekdayNames
  NameText month;        // one of MonthNames
  std::int16_t day = 0;  // 1 to the month's length
  friend bool operator==(const HolyDayEntry&, const HolyDayEntry&) = default;
};

struct HolyDaySchedule {
  std::array<HolyDayEntry, HolyDayCount> entries{};
  const HolyDayEntry& operator[](HolyDay day) const {
    return entries[static_cast<std::size_t>(day)];
  }
  HolyDayEntry& operator[](HolyDay day) { return entries[static_cast<std::size_t>(day)]; }
  friend bool operator==(const HolyDaySchedule&, const HolyDaySchedule&) = default;
};

// The working record of one run of the pipeline; every run overwrites all of it.
struct CalendarState {
  std::int16_t year = 0;
  std::int16_t elapsedYears = 0;
  std::int16_t cycles = 0;
  std::int16_t cyclePosition = 0;  // 2 to 20; the first year of a cycle is 20
  std::int16_t leapYearsInCycle = 0;
  std::int16_t commonYearsInCycle = 0;
  bool isCommonYear = false;
  bool followsLeapYear = false;
  MoladTime molad;
  NameText tishriWeekday;
  MoladTime romanMolad;
  std::int16_t romanMonth = 0;
  NameText romanMonthName;
  HolyDaySchedule schedule;
};

}  // namespace luntar::calendar
