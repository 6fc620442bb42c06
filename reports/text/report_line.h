#pragma once
// The report line format shared by the Holy Days screen, the printed listing
// and luntar-dates: labels, mark, title line, Holy Day lines and footnote.
// Pure text building; no screen, printer or file access.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/calendar_state.h"

namespace luntar::reports {

using calendar::HolyDay;
using calendar::HolyDayEntry;

// a, then b, two blanks, c, one blank, d, one blank, e. Nothing is trimmed or
// padded beyond these separators, so fixed-width parts line up in columns.
std::string FormatReportLine(std::string_view a, std::string_view b, std::string_view c,
                             std::string_view d, std::string_view e);

// n in decimal: a minus sign when negative, no leading zeros, no fill.
std::string NumberText(std::int32_t n);

// The same texts appended to `out`, for callers that build long listings and
// would otherwise make a temporary string per line.
void AppendReportLine(std::string& out, std::string_view a, std::string_view b, std::string_view c,
                      std::string_view d, std::string_view e);
void AppendNumberText(std::string& out, std::int32_t n);

// Every label is 31 characters, so the weekday of a Holy Day line always
// starts at character 32, the month at 43 and the day at 53.
inline constexpr std::size_t ReportLabelLength = 31;

// Indexed by HolyDay, in report order.
inline constexpr std::array<std::string_view, calendar::HolyDayCount> ReportLabels = {
    "Passover.....................- ", "First Day Unleavened Bread...- ",
    "                  Last Day...- ", "Feast of Pentecost...........- ",
    "Feast of Trumpets............- ", "Day of Atonement.............- ",
    "Feast of Tabernacles.........- ", "Last Great Day...............- ",
};
static_assert(std::ranges::all_of(ReportLabels,
                                  [](std::string_view label) {
                                    return label.size() == ReportLabelLength &&
                                           label.ends_with("- ");
                                  }),
              "report labels must be equally wide so that the columns line up");

// Passover alone is marked: it is kept from the evening before (the footnote).
inline constexpr std::string_view PassoverMark = " *";
inline constexpr std::string_view Footnote = "* - Observed the previous evening after sunset";
inline constexpr std::string_view TitleText = "Holy Days for ";

std::string_view ReportLabel(HolyDay day);
std::string_view ReportMark(HolyDay day);

// "BC" for a negative (BC) year, "AD" otherwise.
std::string_view EraText(std::int32_t year);

// "Holy Days for ", the year without sign, two blanks, the era, two blanks.
std::string TitleLine(std::int16_t year);
void AppendTitleLine(std::string& out, std::int16_t year);

// The label, weekday, month, day and mark of one Holy Day.
std::string HolyDayLine(HolyDay day, const HolyDayEntry& entry);
void AppendHolyDayLine(std::string& out, HolyDay day, const HolyDayEntry& entry);

}  // namespace luntar::reports
