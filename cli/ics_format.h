#pragma once
// The iCalendar format (RFC 5545), for import into or subscription by
// calendar apps: one VCALENDAR with an all-day VEVENT for each Holy Day.
// iCalendar dates are Gregorian, so the events of years up to AD 1582 stand
// on their proleptic Gregorian days, and their descriptions give the Julian
// dates that the program shows. BC years cannot be written at all; the
// format's row in the format table refuses them before any output.

#include <memory>

#include "cli/year_writer.h"

namespace luntar::cli {

std::unique_ptr<YearWriter> MakeIcsWriter(const OutputSettings& settings);

}  // namespace luntar::cli
