#pragma once
// Finding a weekday or month name in its table. Names are compared as whole
// texts, but those that the computation passes on are views of the table
// entries themselves, so a first pass by address settles them without
// reading a character.

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>

#include "calendar/calendar_state.h"

namespace luntar::calendar {

inline bool IsSameEntry(NameText entry, NameText name) {
  return entry.data() == name.data() && entry.size() == name.size();
}

// The index of `name` in `table` from index 1 on; 0 when it is none of them.
// The search runs from the end, where the months of this computation lie.
template <std::size_t Size>
std::size_t IndexOfName(const std::array<NameText, Size>& table, NameText name) {
  for (std::size_t i = Size - 1; i >= 1; --i) {
    if (IsSameEntry(table[i], name)) return i;
  }
  for (std::size_t i = Size - 1; i >= 1; --i) {
    if (table[i] == name) return i;
  }
  return 0;
}

// The index of `name` in the table whose names stand in `text`
// (calendar_state.h), when `name` is a view of that text, which is what the
// computation passes on: where it starts tells which name it is. 0 for any
// other text.
inline std::size_t IndexInNameText(std::string_view text, NameText name) {
  const std::less<> before;  // a total order even on pointers into other texts
  if (name.size() != NameLength || before(name.data(), text.data()) ||
      !before(name.data(), text.data() + text.size())) {
    return 0;
  }
  const auto offset = static_cast<std::size_t>(name.data() - text.data());
  return offset % NameLength == 0 ? offset / NameLength + 1 : 0;
}

// Looked up by the texts' order; out of line, for names of other storage.
std::size_t SearchWeekdayNames(NameText name);
std::size_t SearchMonthNames(NameText name);

// The number of a weekday (1 Sunday to 7 Sabbath) or month name, or 0.
inline std::size_t IndexOfWeekdayName(NameText name) {
  const std::size_t index = IndexInNameText(WeekdayNameText, name);
  return index != 0 ? index : SearchWeekdayNames(name);
}
inline std::size_t IndexOfMonthName(NameText name) {
  const std::size_t index = IndexInNameText(MonthNameText, name);
  return index != 0 ? index : SearchMonthNames(name);
}

}  // namespace luntar::calendar
