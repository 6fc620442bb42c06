/*
 * Reads the POSIX rule text of a zone and tells the offset from UT that it gives at a moment.
 * ParsePosixZoneRule drives a Reader that eats the text from the front, and succeeds only when
 * every part fits and nothing is left over. PosixZoneRule::OffsetAt then has DayOf place the two
 * changes in the year of the moment, turns them into UT seconds and sees on which side the moment
 * falls.
 */
#include "place/posix_zone_rule.h"

#include "calendar/day_number.h"

namespace luntar::place {
namespace {

using calendar::CalendarDate;
using calendar::DayNumber;

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr std::int32_t SecondsPerHour = 3'600;
constexpr DayNumber DayNumberOfUnixEpoch = 2'440'588;  // 1970-01-01
constexpr std::int32_t LongestRuleHours = 167;
constexpr std::int32_t LongestOffsetHours = 24;

// Reads the text from the front, one part at a time.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return text_.empty(); }
  // Consumes the character only on a match, so a failed Take leaves the text as it was for the
  // next alternative.
  bool Take(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }

  // An abbreviation: three or more letters, or anything but '>' between
  // angle brackets (for "<+0545>" and the like).
  bool SkipName() {
    // Brackets do not count towards the length: "<+0545>" has length 5, though 7 characters are
    // consumed. A name that is too short is consumed all the same, so the caller has to give up on
    // false.
    std::size_t length = 0;
    if (Take('<')) {
      const std::size_t close = text_.find('>');
      if (close == std::string_view::npos) return false;
      length = close;
      text_.remove_prefix(close + 1);
    } else {
      while (length < text_.size() && IsLetter(text_[length])) ++length;
      text_.remove_prefix(length);
    }
    return length >= 3;
  }

  bool StartsWithNumber() const {
    return !text_.empty() &&
           (IsDigit(text_.front()) || text_.front() == '+' || text_.front() == '-');
  }

  // [+-]hh[:mm[:ss]], with hh up to `mostHours`.
  std::optional<std::int32_t> SignedTime(std::int32_t mostHours) {
    // The sign is kept aside and applied to the whole sum, so "-3:30" is -(10800 + 1800) = -12600
    // seconds. The limit binds the hours alone: with 167 allowed, "167:59:59" still passes.
    bool negative = false;
    if (Take('-')) {
      negative = true;
    } else {
      Take('+');
    }
    const auto hours = Number(3);
    if (!hours || *hours > mostHours) return std::nullopt;
    std::int32_t seconds = *hours * SecondsPerHour;
    for (const std::int32_t unit : {60, 1}) {
      if (!Take(':')) break;
      const auto part = Number(2);
      if (!part || *part > 59) return std::nullopt;
      seconds += *part * unit;
    }
    return negative ? -seconds : seconds;
  }

  // Up to `digits` decimal digits, at least one.
  std::optional<std::int32_t> Number(std::size_t digits) {
    // The limit on digits, at most 3 in the calls here, keeps the value far from overflow. Further
    // digits stay in the text and make the next step fail: "M103." reads month 10, then finds '3'
    // where a point is due.
    std::int32_t value = 0;
    std::size_t count = 0;
    while (count < digits && count < text_.size() && IsDigit(text_[count])) {
      value = value * 10 + (text_[count] - '0');
      ++count;
    }
    if (count == 0) return std::nullopt;
    text_.remove_prefix(count);
    return value;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  std::string_view text_;
};

std::optional<RuleDay> ReadRuleDay(Reader& reader) {
  RuleDay day;
  if (reader.Take('M')) {
    day.form = RuleDay::Form::MonthWeekDay;
    const auto month = reader.Number(2);
    if (!month || *month < 1 || *month > 12 || !reader.Take('.')) return std::nullopt;
    const auto week = reader.Number(1);
    if (!week || *week < 1 || *week > 5 || !reader.Take('.')) return std::nullopt;
    const auto weekday = reader.Number(1);
    if (!weekday || *weekday > 6) return std::nullopt;
    day.month = static_cast<std::int16_t>(*month);
    day.week = static_cast<std::int16_t>(*week);
    day.day = static_cast<std::int16_t>(*weekday);
  } else {
    const bool julian = reader.Take('J');
    day.form = julian ? RuleDay::Form::JulianWithoutLeapDay : RuleDay::Form::ZeroBased;
    const auto number = reader.Number(3);
    if (!number || *number > 365 || (julian && *number < 1)) return std::nullopt;
    day.day = static_cast<std::int16_t>(*number);
  }
  // Without a slash the change keeps RuleDay's default of 02:00.
  if (reader.Take('/')) {
    const auto time = reader.SignedTime(LongestRuleHours);
    if (!time) return std::nullopt;
    day.secondOfDay = *time;
  }
  return day;
}

bool IsLeapYear(std::int32_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

DayNumber DayOf(const RuleDay& rule, std::int32_t year) {
  const DayNumber firstOfYear = calendar::DayNumberOfGregorianDate({year, 1, 1});
  switch (rule.form) {
    case RuleDay::Form::ZeroBased: return firstOfYear + rule.day;
    case RuleDay::Form::JulianWithoutLeapDay: {
      constexpr std::int32_t LastDayOfFebruary = 59;
      // Keeps Jn on the same date each year: J60 is 1 March, 59 days after 1 January in a common
      // year and 60 in a leap year.
      const bool afterLeapDay = IsLeapYear(year) && rule.day > LastDayOfFebruary;
      return firstOfYear + rule.day - 1 + (afterLeapDay ? 1 : 0);
    }
    case RuleDay::Form::MonthWeekDay: break;
  }
  const DayNumber firstOfMonth = calendar::DayNumberOfGregorianDate({year, rule.month, 1});
  // Day numbers count from a Monday: day number n is weekday (n + 1) % 7,
  // 0 being Sunday.
  const std::int32_t firstWeekday = (firstOfMonth + 1) % 7;
  // Goes to the first such weekday of the month, then on by whole weeks; the + 7 keeps the
  // remainder from being negative. For M3.2.0 in 2024, 1 March is a Friday (5): (0 - 5 + 7) % 7 =
  // 2, plus 7, gives 10 March.
  DayNumber day = firstOfMonth + (rule.day - firstWeekday + 7) % 7 + 7 * (rule.week - 1);
  // Bounds week 5, which may run past the month: M10.5.0 in 2024 first lands on 34 October and is
  // taken back 7 days to the 27th. December needs January of the next year.
  const CalendarDate nextMonth =
      rule.month == 12 ? CalendarDate{year + 1, 1, 1}
                       : CalendarDate{year, static_cast<std::int16_t>(rule.month + 1), 1};
  const DayNumber firstOfNextMonth = calendar::DayNumberOfGregorianDate(nextMonth);
  while (day >= firstOfNextMonth) day -= 7;  // week 5: the last one
  return day;
}

// Rounds down for negative a too, so that the second before 1970 falls on day -1 and thus in 1969.
std::int64_t FloorDivide(std::int64_t a, std::int64_t b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

std::optional<PosixZoneRule> ParsePosixZoneRule(std::string_view text) {
  Reader reader(text);
  PosixZoneRule rule;
  if (!reader.SkipName()) return std::nullopt;
  const auto standard = reader.SignedTime(LongestOffsetHours);
  if (!standard) return std::nullopt;
  rule.standardOffset = -*standard;  // POSIX counts west of Greenwich
  if (reader.AtEnd()) return rule;

  if (!reader.SkipName()) return std::nullopt;
  rule.hasDaylightTime = true;
  // A daylight time without its own offset is one hour ahead: "EST5EDT" gives -18000 + 3600 =
  // -14400.
  rule.daylightOffset = rule.standardOffset + SecondsPerHour;
  if (reader.StartsWithNumber()) {
    const auto daylight = reader.SignedTime(LongestOffsetHours);
    if (!daylight) return std::nullopt;
    rule.daylightOffset = -*daylight;
  }
  if (!reader.Take(',')) return std::nullopt;
  const auto start = ReadRuleDay(reader);
  if (!start || !reader.Take(',')) return std::nullopt;
  const auto end = ReadRuleDay(reader);
  if (!end || !reader.AtEnd()) return std::nullopt;
  rule.daylightStart = *start;
  rule.daylightEnd = *end;
  return rule;
}

std::int32_t PosixZoneRule::OffsetAt(std::int64_t utcSeconds) const {
  if (!hasDaylightTime) return standardOffset;
  // The year is read in standard time, since whether daylight time holds is not known yet.
  const std::int64_t standardDay = FloorDivide(utcSeconds + standardOffset, SecondsPerDay);
  const std::int32_t year =
      calendar::GregorianDateOf(static_cast<DayNumber>(standardDay + DayNumberOfUnixEpoch)).year;
  // Each change is told by the clock in force just before it, hence the offset passed in. For
  // "EST5EDT,M3.2.0,M11.1.0" in 2024 the start is 02:00 + 5 h = 07:00 UT on 10 March, the end
  // 02:00 + 4 h = 06:00 UT on 3 November. A secondOfDay below zero or beyond a day simply carries
  // into neighbouring days.
  const auto momentOf = [year](const RuleDay& day, std::int32_t offset) {
    return (static_cast<std::int64_t>(DayOf(day, year)) - DayNumberOfUnixEpoch) * SecondsPerDay +
           day.secondOfDay - offset;
  };
  // The start belongs to daylight time and the end no longer does, so at each change the new
  // offset holds from that very second.
  const std::int64_t start = momentOf(daylightStart, standardOffset);
  const std::int64_t end = momentOf(daylightEnd, daylightOffset);
  // In the south daylight time spans the turn of the year.
  const bool daylight = start < end ? utcSeconds >= start && utcSeconds < end
                                    : utcSeconds >= start || utcSeconds < end;
  return daylight ? daylightOffset : standardOffset;
}

}  // namespace luntar::place
