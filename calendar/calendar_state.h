#pragma once
// The data that the whole Holy Day computation works on: the name tables,
// the molad time span, the working record of one run and its result.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace luntar::calendar {

// Weekday and month names are handled as texts throughout: every name is
// exactly nine characters, padded with blanks, and compared as a whole.
using NameText = std::string_view;
inline constexpr std::size_t NameLength = 9;

// The names of a table stand one after another in one text, so that where a
// view of it starts tells which name it is (name_lookup.h).
inline constexpr std::string_view WeekdayNameText =
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Sabbath  ";
inline constexpr std::string_view MonthNameText =
    "January  February March    April    May      June     "
    "July     August   SeptemberOctober  November December ";

// The table of the names of `text`, one for each index. Index 0 is unused
// (an empty name) so that the tables are indexed by day and month number.
template <std::size_t... Index>
constexpr std::array<NameText, sizeof...(Index) + 1> NameTable(std::string_view text,
                                                               std::index_sequence<Index...>) {
  return {NameText{}, text.substr(Index * NameLength, NameLength)...};
}

inline constexpr std::array<NameText, 8> WeekdayNames =
    NameTable(WeekdayNameText, std::make_index_sequence<7>{});
inline constexpr std::array<NameText, 13> MonthNames =
    NameTable(MonthNameText, std::make_index_sequence<12>{});
static_assert(WeekdayNameText.size() == 7 * NameLength && MonthNameText.size() == 12 * NameLength);
static_assert(WeekdayNames[1] == "Sunday   " && WeekdayNames[7] == "Sabbath  ");
static_assert(MonthNames[1] == "January  " && MonthNames[9] == "September" &&
              MonthNames[12] == "December ");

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
