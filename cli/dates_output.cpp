#include "cli/dates_output.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "calendar/pipeline.h"
#include "reports/report_line.h"

namespace luntar::cli {
namespace {

using calendar::HolyDay;
using calendar::HolyDayCount;
using calendar::HolyDaySchedule;

// Indexed by HolyDay, in report order.
constexpr std::array<std::string_view, HolyDayCount> CsvHolyDayNames = {
    "Passover",  "First Day of Unleavened Bread", "Last Day of Unleavened Bread",
    "Pentecost", "Trumpets",                      "Atonement",
    "Tabernacles", "Last Great Day",
};

// Big enough that a full listing is a few hundred writes, small enough that a
// reader who stops early (head -1) is noticed soon.
constexpr std::size_t SinkPieceSize = 64 * 1024;

std::string_view WithoutTrailingBlanks(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : name.substr(0, end + 1);
}

std::string_view CalendarName(std::int16_t year) {
  return calendar::RomanCalendarOf(year) == calendar::RomanCalendar::Julian ? "Julian"
                                                                              : "Gregorian";
}

void AppendLine(std::string& out, std::string_view line) {
  out.append(line);
  out.push_back('\n');
}

}  // namespace

void AppendPlainBlock(std::string& out, std::int16_t year, const HolyDaySchedule& schedule) {
  reports::AppendTitleLine(out, year);
  out.push_back('\n');
  for (std::size_t index = 0; index < HolyDayCount; ++index) {
    const auto day = static_cast<HolyDay>(index);
    reports::AppendHolyDayLine(out, day, schedule[day]);
    out.push_back('\n');
  }
  AppendLine(out, reports::Footnote);
  out.push_back('\n');
}

void AppendCsvRows(std::string& out, std::int16_t year, const HolyDaySchedule& schedule) {
  std::string yearText;
  reports::AppendNumberText(yearText, std::abs(static_cast<std::int32_t>(year)));
  const std::string_view era = reports::EraText(year);
  const std::string_view calendarName = CalendarName(year);
  for (std::size_t index = 0; index < HolyDayCount; ++index) {
    const calendar::HolyDayEntry& entry = schedule[static_cast<HolyDay>(index)];
    out.append(yearText).append(",").append(era).append(",");
    out.append(CsvHolyDayNames[index]).append(",");
    out.append(WithoutTrailingBlanks(entry.weekday)).append(",");
    out.append(WithoutTrailingBlanks(entry.month)).append(",");
    reports::AppendNumberText(out, entry.day);
    out.append(",");
    out.append(calendarName).push_back('\n');
  }
}

namespace {

// Appends the text of each year of the request to `out`, calling `flush`
// after each year with whether it was the last; stops when `flush` fails.
template <class Flush>
WriteOutcome BuildDates(const DatesRequest& request, std::string& out, Flush flush) {
  const bool csv = request.format == OutputFormat::Csv;
  if (csv) AppendLine(out, CsvHeader);
  for (std::int16_t year = request.firstYear;; year = calendar::NextYear(year)) {
    const std::optional<HolyDaySchedule> schedule = calendar::ComputeHolyDaySchedule(year);
    if (!schedule) return WriteOutcome::NoSchedule;
    if (csv) {
      AppendCsvRows(out, year, *schedule);
    } else {
      AppendPlainBlock(out, year, *schedule);
    }
    // Checked here rather than in the loop head: lastYear may be the highest
    // 16-bit value for all this loop knows, and NextYear would then wrap.
    const bool lastYear = year >= request.lastYear;
    if (!flush(lastYear)) return WriteOutcome::SinkFailed;
    if (lastYear) return WriteOutcome::Done;
  }
}

// Upper bound of the text of one year, to reserve room for a whole range.
constexpr std::size_t PlainBlockSize = 11 * 60;
constexpr std::size_t CsvRowsSize = 8 * 64;

}  // namespace

WriteOutcome WriteDates(const DatesRequest& request, const TextSink& sink) {
  std::string piece;
  piece.reserve(SinkPieceSize + PlainBlockSize);
  return BuildDates(request, piece, [&piece, &sink](bool lastYear) {
    if (!lastYear && piece.size() < SinkPieceSize) return true;
    const bool taken = sink(piece);
    piece.clear();
    return taken;
  });
}

std::string DatesText(const DatesRequest& request) {
  const std::int32_t span = request.lastYear - request.firstYear + 1;
  const auto years = static_cast<std::size_t>(std::max(span, 1));
  std::string text;
  text.reserve(years * (request.format == OutputFormat::Csv ? CsvRowsSize : PlainBlockSize));
  const WriteOutcome outcome = BuildDates(request, text, [](bool) { return true; });
  return outcome == WriteOutcome::Done ? text : std::string{};
}

}  // namespace luntar::cli
