/*
 * Adds the time at which a day begins to the report lines, and sets the place name and the heading
 * so that they end in the same column as the times. TimedTitleLine and BeginsHeadingLine share
 * EndingUnderTimes for this, while TimedHolyDayLine pads the plain line and appends BeginTimeText.
 * Where the sun does not set, the time is replaced by NoSunsetTime, which the heading line then
 * explains.
 */
#include "reports/text/begin_times.h"

#include <algorithm>

#include "reports/text/report_line.h"

namespace luntar::reports {
namespace {

constexpr std::size_t LeastGapBeforeName = 2;

std::string FilledTo(std::string line, std::size_t length) {
  if (line.size() < length) line.resize(length, ' ');
  return line;
}

// `right` after `left`, ending at TimedLineLength.
std::string EndingUnderTimes(std::string left, std::string_view right) {
  // The min keeps the unsigned subtraction from wrapping: a left part of 70 characters gives room
  // 0. One of 40 gives room 23, so at most 21 characters of `right` are shown after the gap.
  const std::size_t room = TimedLineLength - std::min(TimedLineLength, left.size());
  const std::string_view shown =
      right.substr(0, room > LeastGapBeforeName ? room - LeastGapBeforeName : 0);
  return FilledTo(std::move(left), TimedLineLength - shown.size()) + std::string(shown);
}

}  // namespace

std::string BeginTimeText(const place::SunsetTime& sunset) {
  if (!sunset.Sets()) return std::string(NoSunsetTime);
  // Starts as five colons; the digits replace all but the one at index 2. Hour and minute must lie
  // within 0 to 99 to give one digit per place.
  std::string text(BeginTimeLength, ':');
  text[0] = static_cast<char>('0' + sunset.moment.hour / 10);
  text[1] = static_cast<char>('0' + sunset.moment.hour % 10);
  text[3] = static_cast<char>('0' + sunset.moment.minute / 10);
  text[4] = static_cast<char>('0' + sunset.moment.minute % 10);
  return text;
}

std::string TimedTitleLine(std::int16_t year, std::string_view placeName) {
  return EndingUnderTimes(TitleLine(year), placeName);
}

std::string TimedHolyDayLine(calendar::HolyDay day, const calendar::HolyDayEntry& entry,
                             const place::SunsetTime& begins) {
  return FilledTo(HolyDayLine(day, entry), BeginTimeColumn) + BeginTimeText(begins);
}

std::string_view NoSunsetWords(place::SunsetKind kind) {
  // Any kind but PolarNight gives "midnight sun", so ask only for a sunset that does not happen.
  return kind == place::SunsetKind::PolarNight ? "polar night" : "midnight sun";
}

std::string BeginsHeadingLine(const place::YearTimes& times) {
  const auto has = [&times](place::SunsetKind kind) {
    return std::ranges::any_of(
        times, [kind](const place::HolyDayTimes& day) { return day.begins.kind == kind; });
  };
  const bool midnightSun = has(place::SunsetKind::MidnightSun);
  const bool polarNight = has(place::SunsetKind::PolarNight);
  std::string note;
  if (midnightSun || polarNight) {
    note = std::string(NoSunsetTime) + " ";
    if (midnightSun) note += NoSunsetWords(place::SunsetKind::MidnightSun);
    if (midnightSun && polarNight) note += " or ";
    if (polarNight) note += NoSunsetWords(place::SunsetKind::PolarNight);
  }
  // Even the longest note, "--:-- midnight sun or polar night" with 33 characters, leaves room 30,
  // enough for the gap of 2 and the 26 characters of the heading.
  return EndingUnderTimes(std::move(note), BeginsHeading);
}

}  // namespace luntar::reports
