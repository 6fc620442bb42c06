#pragma once
// One output format of luntar-dates: the text before the first year, the
// text of each year, and the text after the last. Each format is a unit of
// its own (plain_format, csv_format, json_format, ics_format); dates_output
// runs the calendar and hands every writer the same rows.

#include <cstddef>
#include <cstdint>
#include <memory>
#include "cli/holy_day_rows.h"
#include "cli/output_formats.h"
#include "cli/text_buffer.h"
#include "place/holy_day_times.h"

namespace luntar::cli {

// What the output takes from outside the command line.
struct OutputSettings {
  // The moment the iCalendar events were made (DTSTAMP), in seconds since
  // 1970-01-01 00:00 UTC.
  std::int64_t stampTime = 0;
  // The place whose sunsets begin and end the days, when one is given;
  // without it every format stays as it was before places.
  const place::SunsetClock* sunsets = nullptr;
};

class YearWriter {
 public:
  virtual ~YearWriter() = default;
  virtual void Begin(TextBuffer& out) { (void)out; }
  // `firstYear` is whether this is the first year of the whole output.
  virtual void AppendYear(TextBuffer& out, const YearRows& year, bool firstYear) = 0;
  virtual void End(TextBuffer& out) { (void)out; }
};

std::unique_ptr<YearWriter> MakeYearWriter(OutputFormat format, const OutputSettings& settings);

}  // namespace luntar::cli
