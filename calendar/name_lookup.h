#pragma once
// Finding a weekday or month name in its table. Names are compared as whole
// texts, but those that the computation passes on are views of the table
// entries themselves, so a first pass by address settles them without
// reading a character.

#include <array>
#include <cstddef>
#include <cstdint>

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

// The same by a hash of a name's first three characters, which tells the
// entries of each table apart: one probe in place of a search through the
// table. luntar-dates looks up millions of names for a long listing.
namespace name_hash_detail {

inline constexpr std::size_t SlotCount = 64;
inline constexpr std::size_t HashedCharacters = 3;

constexpr std::size_t Hash(NameText name, std::uint32_t multiplier) {
  std::uint32_t hash = 0;
  for (std::size_t i = 0; i < HashedCharacters; ++i) {
    hash = hash * multiplier + static_cast<unsigned char>(name[i]);
  }
  return hash % SlotCount;
}

struct NameHash {
  std::uint32_t multiplier = 0;             // 0: no multiplier separates the names
  std::array<std::uint8_t, SlotCount> slot{};  // the entry's index, or 0
};

template <std::size_t Size>
constexpr NameHash MakeNameHash(const std::array<NameText, Size>& table) {
  for (std::uint32_t multiplier = 1; multiplier < 256; ++multiplier) {
    NameHash hash{multiplier, {}};
    bool separates = true;
    for (std::size_t i = 1; i < Size && separates; ++i) {
      std::uint8_t& slot = hash.slot[Hash(table[i], multiplier)];
      separates = table[i].size() >= HashedCharacters && slot == 0;
      slot = static_cast<std::uint8_t>(i);
    }
    if (separates) return hash;
  }
  return {};
}

template <const auto& Table>
inline constexpr NameHash NameHashOf = MakeNameHash(Table);

}  // namespace name_hash_detail

template <const auto& Table>
std::size_t IndexOfNameByHash(NameText name) {
  constexpr name_hash_detail::NameHash hash = name_hash_detail::NameHashOf<Table>;
  static_assert(hash.multiplier != 0, "the table's names are told apart by their hash");
  if (name.size() < name_hash_detail::HashedCharacters) return 0;
  const std::size_t index = hash.slot[name_hash_detail::Hash(name, hash.multiplier)];
  if (index == 0) return 0;
  return IsSameEntry(Table[index], name) || Table[index] == name ? index : 0;
}

}  // namespace luntar::calendar
