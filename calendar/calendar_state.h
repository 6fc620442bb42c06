#pragma once
// The data that the whole Holy Day computation works on: the name tables,
// the molad time span, the working record of one run and its result.

#include <array>
#include <cstdint>

#include "calendar/name_tables.h"

namespace luntar::calendar {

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
