#pragma once
// The text that luntar-dates writes for a range of years, in the format of
// the request. The calendar runs once per year, its rows are worked out once
// per Holy Day, and the format's writer turns them into text, all on the
// calling thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/year_writer.h"

namespace luntar::cli {

enum class WriteOutcome { Done, SinkFailed, NoSchedule };

// Receives the text in pieces of some tens of kilobytes; returns false when
// it could not take a piece, which ends the writing.
using TextSink = std::function<bool(std::string_view)>;

// Writes the whole request to `sink`. NoSchedule means the calendar had no
// dates for a year of the range, which a parsed request never holds.
WriteOutcome WriteDates(const DatesRequest& request, const OutputSettings& settings,
                        const TextSink& sink);

// The whole text in memory, or empty when a year had no schedule.
std::string DatesText(const DatesRequest& request, const OutputSettings& settings = {});

}  // namespace luntar::cli
