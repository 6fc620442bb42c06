#pragma once
// The text that luntar-dates writes for a range of years: the blocks of the
// printed listing (without printer control bytes or page headers), or CSV.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calendar/calendar_state.h"
#include "cli/arguments.h"

namespace luntar::cli {

// Title line, eight Holy Day lines, footnote and an empty line.
void AppendPlainBlock(std::string& out, std::int16_t year,
                      const calendar::HolyDaySchedule& schedule);

inline constexpr std::string_view CsvHeader = "year,era,holy_day,weekday,month,day,calendar";
// The eight rows of one year, in report order.
void AppendCsvRows(std::string& out, std::int16_t year, const calendar::HolyDaySchedule& schedule);

enum class WriteOutcome { Done, SinkFailed, NoSchedule };

// Receives the text in pieces of some tens of kilobytes; returns false when
// it could not take a piece, which ends the writing.
using TextSink = std::function<bool(std::string_view)>;

// Writes the whole request to `sink`. NoSchedule means the calendar had no
// dates for a year of the range, which a parsed request never holds.
WriteOutcome WriteDates(const DatesRequest& request, const TextSink& sink);

// The whole text in memory, or empty when a year had no schedule.
std::string DatesText(const DatesRequest& request);

}  // namespace luntar::cli
