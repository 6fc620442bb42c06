#pragma once
// The weekday and month names, which the computation handles as texts
// throughout, and the one way back from a name to its number for the steps
// that count in days and months.

#include <array>
#include <cstddef>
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

// The weekdays that the rules of the computation name.
inline constexpr NameText Sunday = WeekdayNames[1];
inline constexpr NameText Monday = WeekdayNames[2];
inline constexpr NameText Tuesday = WeekdayNames[3];
inline constexpr NameText Wednesday = WeekdayNames[4];
inline constexpr NameText Thursday = WeekdayNames[5];
inline constexpr NameText Friday = WeekdayNames[6];
inline constexpr NameText Sabbath = WeekdayNames[7];

// Names are found by one comparison each, as the output formats find
// millions: a table's index holds each name, with its number beside it, in
// a slot given by the sum of its first and fourth letters, which differs
// from name to name in either table (the static_asserts below). An empty
// slot holds nine NUL characters and the number 0.
inline constexpr std::size_t NameSlots = 32;
constexpr std::size_t NameSlot(NameText name) {
  return (static_cast<unsigned char>(name[0]) + static_cast<unsigned char>(name[3])) % NameSlots;
}
struct IndexedName {
  std::array<char, NameLength> text{};
  std::int16_t number = 0;
};
using NameIndex = std::array<IndexedName, NameSlots>;

template <std::size_t Size>
constexpr NameIndex IndexOfNames(const std::array<NameText, Size>& table) {
  NameIndex index{};
  for (std::size_t number = 1; number < Size; ++number) {
    IndexedName& slot = index[NameSlot(table[number])];
    for (std::size_t at = 0; at < NameLength; ++at) slot.text[at] = table[number][at];
    slot.number = static_cast<std::int16_t>(number);
  }
  return index;
}
inline constexpr NameIndex WeekdayIndex = IndexOfNames(WeekdayNames);
inline constexpr NameIndex MonthIndex = IndexOfNames(MonthNames);

// The number of `name` in the table of `index`, from 1 on; 0 when it is
// none of its names. Only the full nine-character text matches.
constexpr std::int16_t NumberOfName(const NameIndex& index, NameText name) {
  if (name.size() != NameLength) return 0;
  const IndexedName& slot = index[NameSlot(name)];
  return std::char_traits<char>::compare(slot.text.data(), name.data(), NameLength) == 0
             ? slot.number
             : 0;
}

// For the computations that count in days and months: the number of a
// weekday name (1 Sunday to 7 Sabbath) or of a month name (1 to 12), 0 for
// any other text.
constexpr std::int16_t WeekdayNumber(NameText name) { return NumberOfName(WeekdayIndex, name); }
constexpr std::int16_t MonthNumber(NameText name) { return NumberOfName(MonthIndex, name); }

// Every name finds its own number, so no two names of a table share a slot.
template <std::size_t Size>
constexpr bool FindsEveryName(const std::array<NameText, Size>& table, const NameIndex& index) {
  for (std::size_t number = 1; number < Size; ++number) {
    if (NumberOfName(index, table[number]) != static_cast<std::int16_t>(number)) {
      return false;
    }
  }
  return true;
}
static_assert(FindsEveryName(WeekdayNames, WeekdayIndex));
static_assert(FindsEveryName(MonthNames, MonthIndex));
static_assert(WeekdayNumber("Sabbath  ") == 7 && WeekdayNumber("Sabbath") == 0);
static_assert(MonthNumber("September") == 9 && MonthNumber("") == 0);

}  // namespace luntar::calendar
