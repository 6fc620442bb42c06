/*
 * Builds the lines of the reports from labels, dates and years. The Append functions do the work
 * on a string the caller owns and keep what it already holds; FormatReportLine, NumberText,
 * TitleLine and HolyDayLine wrap them to return a new string. Every line goes through
 * AppendReportLine, so a change to its spacing moves the columns of titles and Holy Day lines
 * alike.
 */
#include "reports/text/report_line.h"

#include <charconv>
#include <cstdlib>

namespace luntar::reports {
namespace {

// Room for the sign and the ten digits of the lowest 32-bit value.
constexpr std::size_t NumberTextCapacity = 11;

using DigitBuffer = std::array<char, NumberTextCapacity>;

// n in decimal, written into `buffer`, which must outlive the result.
std::string_view Decimal(DigitBuffer& buffer, std::int32_t n) {
  // The error code is not looked at because the longest value, -2147483648, takes exactly the 11
  // characters of the buffer. No terminating zero is written, so the length comes from the end
  // pointer.
  const char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n).ptr;
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}

// Widened first, so that the magnitude of -32768 is representable.
std::int32_t Magnitude(std::int16_t year) { return std::abs(static_cast<std::int32_t>(year)); }

}  // namespace

void AppendReportLine(std::string& out, std::string_view a, std::string_view b, std::string_view c,
                      std::string_view d, std::string_view e) {
  // Nothing separates a from b, so a label must bring its own padding. The blanks before d and e
  // are written even when those parts are empty.
  out.append(a).append(b).append("  ").append(c).append(" ").append(d).append(" ").append(e);
}

std::string FormatReportLine(std::string_view a, std::string_view b, std::string_view c,
                             std::string_view d, std::string_view e) {
  std::string line;
  // The 4 is the number of separating blanks that AppendReportLine adds.
  line.reserve(a.size() + b.size() + c.size() + d.size() + e.size() + 4);
  AppendReportLine(line, a, b, c, d, e);
  return line;
}

void AppendNumberText(std::string& out, std::int32_t n) {
  DigitBuffer digits{};
  // The view points into `digits`, and append copies it before the buffer goes out of scope.
  out.append(Decimal(digits, n));
}

std::string NumberText(std::int32_t n) {
  std::string text;
  AppendNumberText(text, n);
  return text;
}

// The day is used directly as an index, so ReportLabels must follow the order of the HolyDay
// values.
std::string_view ReportLabel(HolyDay day) { return ReportLabels[static_cast<std::size_t>(day)]; }

std::string_view ReportMark(HolyDay day) {
  return day == HolyDay::Passover ? PassoverMark : std::string_view{};
}

// Only a negative year is BC; zero would read AD.
std::string_view EraText(std::int32_t year) { return year < 0 ? "BC" : "AD"; }

void AppendTitleLine(std::string& out, std::int16_t year) {
  DigitBuffer digits{};
  // The sign goes into the era text and the number is printed without it: -31 gives "31  BC" after
  // the title text. The two empty parts leave two blanks at the end of the line.
  AppendReportLine(out, TitleText, Decimal(digits, Magnitude(year)), EraText(year), "", "");
}

std::string TitleLine(std::int16_t year) {
  std::string line;
  AppendTitleLine(line, year);
  return line;
}

void AppendHolyDayLine(std::string& out, HolyDay day, const HolyDayEntry& entry) {
  DigitBuffer digits{};
  // For a day other than Passover the mark is empty, and the line ends in a blank after the day
  // number.
  AppendReportLine(out, ReportLabel(day), entry.weekday, entry.month, Decimal(digits, entry.day),
                   ReportMark(day));
}

std::string HolyDayLine(HolyDay day, const HolyDayEntry& entry) {
  std::string line;
  AppendHolyDayLine(line, day, entry);
  return line;
}

}  // namespace luntar::reports
