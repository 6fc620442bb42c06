#pragma once
// Finding a weekday or month name in its table. Names are compared as whole
// texts, but those that the computation passes on are views of the table
// entries themselves, so a first pass by address settles them without
// reading a character.

#include <array>
#include <cstddef>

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

}  // namespace luntar::calendar
