#pragma once
// The Holy Days as people read their names: the titles of calendar events
// and of the line that --next writes, the names the program's reports give
// the days. Indexed by HolyDay.

#include <array>
#include <string_view>

#include "calendar/calendar_state.h"

namespace luntar::cli {

inline constexpr std::array<std::string_view, calendar::HolyDayCount> EventTitles = {
    "Passover",
    "First Day of Unleavened Bread",
    "Last Day of Unleavened Bread",
    "Feast of Pentecost",
    "Feast of Trumpets",
    "Day of Atonement",
    "Feast of Tabernacles",
    "Last Great Day",
};

}  // namespace luntar::cli
