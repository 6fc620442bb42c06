#pragma once
// The output formats of luntar-dates, as data: the option parser, the help
// text and the writers all read this one table, so a new format is one more
// row here and one more writer unit.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace luntar::cli {

enum class OutputFormat : std::uint8_t { Plain, Csv, Json, Ics };

struct OutputFormatInfo {
  OutputFormat format;
  std::string_view name;     // as written after --format
  std::string_view summary;  // for --help
  // The earliest year the format can hold, in the signed numbering; the
  // others reach back to 3761 BC.
  std::optional<std::int16_t> earliestYear;
  std::string_view earliestYearReason;
};

inline constexpr std::array<OutputFormatInfo, 4> OutputFormats = {{
    {OutputFormat::Plain, "plain", "the lines of the printed listing (the default)", {}, {}},
    {OutputFormat::Csv, "csv", "comma-separated rows with a header line", {}, {}},
    {OutputFormat::Json, "json", "one JSON array of years", {}, {}},
    {OutputFormat::Ics, "ics", "an iCalendar file of all-day events (AD years only)", 1,
     "iCalendar dates begin at AD 1 (--format csv or json hold BC years)"},
}};

// The row of `format`; every OutputFormat has one.
const OutputFormatInfo& InfoOf(OutputFormat format);

// The row named `name` (exactly, as typed), if any.
const OutputFormatInfo* FindOutputFormat(std::string_view name);

// "plain, csv, json or ics", for messages.
std::string_view OutputFormatChoices();

}  // namespace luntar::cli
