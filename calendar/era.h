#pragma once
// The years a user may ask for, in the era numbering: AD years positive, BC
// years negative, no year 0 (AD 1 follows 1 BC). Both programs and both
// report dialogs take these rules, and the words for a refused year, from here.

#include <cstdint>
#include <string_view>

namespace luntar::calendar {

// 3761 BC (-3761), the benchmark year, to AD 9999.
inline constexpr std::int32_t FirstSupportedYear = -3761;
inline constexpr std::int32_t LastSupportedYear = 9999;

// Why a year is refused, as a short phrase in lower case ("the dates begin at
// 3761 BC", ...), to stand in a sentence or, capitalised, on its own; empty
// for a supported year.
std::string_view UnsupportedYearReason(std::int32_t year);

bool IsSupportedYear(std::int32_t year);

// The year after `year`: one more, except that 1 BC (-1) is followed by AD 1.
std::int16_t NextYear(std::int16_t year);

}  // namespace luntar::calendar
