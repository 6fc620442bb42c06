/*
 * Builds the title line and the Holy Day lines of a report as strings. Both go through
 * FormatReportLine, which alone sets the spacing between the five parts, and numbers reach it as
 * text from NumberText.
 */
#include "reports/report_line.h"

#include <charconv>
#include <cstdlib>

namespace luntar::reports {

std::string FormatReportLine(std::string_view a, std::string_view b, std::string_view c,
                             std::string_view d, std::string_view e) {
  std::string line;
  // The 4 counts the separators: two blanks before c, one before d and one before e. Parts a and b
  // are joined directly, so a gap between them must be part of their text.
  line.reserve(a.size() + b.size() + c.size() + d.size() + e.size() + 4);
  line.append(a).append(b).append("  ").append(c).append(" ").append(d).append(" ").append(e);
  return line;
}

std::string NumberText(std::int32_t n) {
  // Room for the sign and the ten digits of the lowest 32-bit value.
  std::array<char, 12> digits{};
  // to_chars writes no terminating zero, so the returned end pointer gives the length.
  char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
  return {digits.data(), end};
}

std::string_view ReportLabel(HolyDay day) { return ReportLabels[static_cast<std::size_t>(day)]; }

std::string_view ReportMark(HolyDay day) {
  return day == HolyDay::Passover ? PassoverMark : std::string_view{};
}

std::string_view EraText(std::int32_t year) { return year < 0 ? "BC" : "AD"; }

std::string TitleLine(std::int16_t year) {
  // Widened first, so that the magnitude of -32768 is representable.
  const std::int32_t magnitude = std::abs(static_cast<std::int32_t>(year));
  return FormatReportLine(TitleText, NumberText(magnitude), EraText(year), "", "");
}

std::string HolyDayLine(HolyDay day, const HolyDayEntry& entry) {
  return FormatReportLine(ReportLabel(day), entry.weekday, entry.month, NumberText(entry.day),
                          ReportMark(day));
}

}  // namespace luntar::reports
