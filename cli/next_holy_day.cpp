/*
 * Finds the first Holy Day that is not over yet, and words the result as a line of text or as a
 * JSON object. With a sunset clock the search compares `now`, in seconds, with the span in which
 * each day is kept; without one it compares day numbers with `today`. Only the first way fills in
 * the times, and both writers fall back to the bare date when the times or the place are missing.
 */
#include "cli/next_holy_day.h"

#include "calendar/era.h"
#include "calendar/pipeline.h"
#include "cli/date_text.h"
#include "cli/holy_day_rows.h"
#include "cli/holy_day_titles.h"
#include "cli/moment_text.h"
#include "cli/place_json.h"
#include "reports/text/begin_times.h"

namespace luntar::cli {
namespace {

using calendar::DayNumber;
using place::SunsetTime;

// Sunset moments count minutes, while `now` and the starts of days count seconds.
constexpr std::int64_t SecondsPerMinute = 60;

// The moments a day is kept between at the place: sunset to sunset, or the
// clock's midnights where the sun does not set.
struct KeptSpan {
  std::int64_t begins = 0;
  std::int64_t ends = 0;
};

// Each end is chosen by itself, and a moment is read only where its sunset exists. The end falls
// back to the start of the following day, so the span has no gap before the next midnight.
KeptSpan SpanOf(const place::SunsetClock& sunsets, DayNumber day,
                const place::HolyDayTimes& times) {
  return {times.begins.Sets() ? times.begins.moment.utcMinute * SecondsPerMinute
                              : sunsets.StartOfDay(day),
          times.ends.Sets() ? times.ends.moment.utcMinute * SecondsPerMinute
                            : sunsets.StartOfDay(day + 1)};
}

// "Wednesday, April 21, 2027": the program's weekday names (Sabbath for
// the seventh day) and a proleptic Gregorian date.
std::string DayText(const calendar::CalendarDate& date) {
  const DayNumber day = calendar::DayNumberOfGregorianDate(date);
  // Day number 2440588 is 1970-01-01: (2440588 + 1) % 7 is 4, and 4 + 1 gives 5, Thursday.
  const auto weekday = static_cast<std::size_t>((day + 1) % 7 + 1);  // 1 Sunday to 7 Sabbath
  std::string text(TrimmedWeekdayNames[weekday].View());
  text += ", ";
  text += TrimmedMonthNames[static_cast<std::size_t>(date.month)].View();
  text += ' ';
  text += std::to_string(date.day);
  text += ", ";
  text += std::to_string(date.year);
  return text;
}

// "Tuesday, April 20, 2027 at 19:22".
std::string MomentText(const place::LocalMoment& moment) {
  return DayText(moment.date) + " at " + reports::BeginTimeText({place::SunsetKind::Sets, moment});
}

std::string IsoMoment(const SunsetTime& sunset) {
  // The bare word is JSON's null; a moment that exists goes out as a quoted string.
  if (!sunset.Sets()) return "null";
  TextBuffer text;
  TextCursor cursor = text.Reserve(MomentTextRoom);
  PutIsoMoment(cursor, sunset.moment);
  text.Commit(cursor);
  return "\"" + std::string(text.View()) + "\"";
}

std::string IsoDate(const calendar::CalendarDate& date) {
  TextBuffer text;
  TextCursor cursor = text.Reserve(DateTextRoom);
  PutIsoDate(cursor, date);
  text.Commit(cursor);
  return std::string(text.View());
}

}  // namespace

std::optional<NextHolyDay> FindNextHolyDay(std::int64_t now, DayNumber today,
                                           const place::SunsetClock* sunsets) {
  // `today` sets the years to search even when `now` decides, so it is needed with a place too.
  const std::int32_t firstYear = calendar::GregorianDateOf(today).year;
  // The Holy Days fall from March to October: this year's, or else next year's.
  for (std::int32_t year = firstYear; year <= firstYear + 1; ++year) {
    // Skipping rather than ending lets the following year still be tried, and only supported years
    // reach the narrowing to 16 bits.
    if (!calendar::IsSupportedYear(year)) continue;
    const auto shortYear = static_cast<std::int16_t>(year);
    const auto schedule = calendar::ComputeHolyDaySchedule(shortYear);
    if (!schedule) continue;
    const calendar::HolyDayDates dates = calendar::HolyDayDatesOf(shortYear, *schedule);
    const place::YearTimes times = sunsets != nullptr
                                       ? place::TimesOfYear(*sunsets, shortYear, *schedule)
                                       : place::YearTimes{};
    // The first day not yet over wins, so the search relies on the dates rising with the index,
    // which is also the value of the HolyDay.
    for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
      const calendar::DayNumber day = dates.dates[index].dayNumber;
      NextHolyDay next{static_cast<calendar::HolyDay>(index), dates.dates[index], std::nullopt,
                       false};
      if (sunsets == nullptr) {
        if (day < today) continue;
        next.inProgress = day == today;
        return next;
      }
      const KeptSpan span = SpanOf(*sunsets, day, times[index]);
      // The end is exclusive: a span that ends at minute 100 ends at second 6000, so 5999 still
      // belongs to it and 6000 goes on to the next day.
      if (now >= span.ends) continue;
      next.times = times[index];
      next.inProgress = now >= span.begins;
      return next;
    }
  }
  // Reached when neither year is supported with a schedule that has a day left.
  return std::nullopt;
}

std::string NextHolyDayLine(const NextHolyDay& next, const place::Place* place) {
  const std::string title(EventTitles[static_cast<std::size_t>(next.holyDay)]);
  const std::string day = DayText(next.date.gregorian);
  if (place == nullptr || !next.times) {
    return title + (next.inProgress ? " is today, " : " is ") + day + "\n";
  }
  const place::HolyDayTimes& times = *next.times;
  // Holds the line break too, so the sentences that end with it need none of their own.
  const std::string at = " (" + place->name + ")\n";
  if (!times.begins.Sets() || !times.ends.Sets()) {
    // When both sunsets are missing, the reason given is that of the beginning.
    const place::SunsetKind missing = !times.begins.Sets() ? times.begins.kind : times.ends.kind;
    return title + (next.inProgress ? " is today, " : " is ") + day +
           ", from midnight to midnight: no sunset at " + place->name + " (" +
           std::string(reports::NoSunsetWords(missing)) + ")\n";
  }
  if (next.inProgress) {
    return title + " began " + MomentText(times.begins.moment) + " and ends " +
           MomentText(times.ends.moment) + at;
  }
  return title + " begins " + MomentText(times.begins.moment) + at;
}

std::string NextHolyDayJson(const NextHolyDay& next, const place::Place* place) {
  const std::string flag = next.inProgress ? "true" : "false";
  const auto index = static_cast<std::size_t>(next.holyDay);
  const std::string json = R"({"holy_day": )" + JsonString(HolyDayNames[index]) + R"(, "title": )" +
                           JsonString(EventTitles[index]) + R"(, "date": )" +
                           JsonString(IsoDate(next.date.gregorian));
  // The key tells the two cases apart: "today" comes with a bare date, "in_progress" with times.
  // The latter holds even where "begins" is null, since the search then used midnight.
  if (place == nullptr || !next.times) return json + R"(, "today": )" + flag + "}\n";
  return json + R"(, "in_progress": )" + flag + R"(, "begins": )" + IsoMoment(next.times->begins) +
         R"(, "ends": )" + IsoMoment(next.times->ends) + R"(, "place": )" + PlaceJson(*place) +
         "}\n";
}

}  // namespace luntar::cli
