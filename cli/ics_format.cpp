#include "cli/ics_format.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "calendar/day_number.h"
#include "cli/arguments.h"
#include "cli/date_text.h"
#include "cli/holy_day_titles.h"
#include "cli/ics_lines.h"
#include "cli/moment_text.h"
#include "luntar/version.h"
#include "reports/text/begin_times.h"
#include "reports/text/report_line.h"

namespace luntar::cli {
namespace {

using calendar::HolyDayCount;

// The Holy Days as they stand in an event's UID, which must not change from
// one version to the next: a second import then updates the events instead
// of adding them again.
constexpr std::array<ShortText, HolyDayCount> UidNames = {
    ShortText("passover"),
    ShortText("first-day-of-unleavened-bread"),
    ShortText("last-day-of-unleavened-bread"),
    ShortText("pentecost"),
    ShortText("trumpets"),
    ShortText("atonement"),
    ShortText("tabernacles"),
    ShortText("last-great-day"),
};
constexpr ShortText UidDomain("@luntar-1");

// The footnote of the reports, without its mark.
constexpr std::string_view FootnoteText = reports::Footnote.substr(4);
static_assert(reports::Footnote.starts_with("* - "));

// More than the description can take before it is folded: a property name,
// four short texts, a day, the footnote and the place's words, escaped.
constexpr std::size_t DescriptionRoom =
    256 + 4 * ShortText::Capacity + 2 * (place::LongestPlaceName + place::LongestZoneName);
static_assert(2 * FootnoteText.size() < 128, "the footnote, escaped, fits the room of a line");

// More than an event can take: its fixed lines, the dates, the title and
// the description folded.
constexpr std::size_t EventRoom =
    512 + 4 * DateTextRoom + FoldedLineRoom(DescriptionRoom) + 2 * MomentTextRoom;

// The longest UID and the dates' lines stay under the 75 octets of a fold.
static_assert(std::string_view("UID:9999-").size() +
                  std::ranges::max_element(UidNames, {}, &ShortText::Size)->Size() +
                  UidDomain.Size() <=
              IcsLineOctets);
static_assert(std::string_view("DTSTART;VALUE=DATE:99991231").size() <= IcsLineOctets);

constexpr std::string_view CalendarName = "Holy Days";
constexpr std::string_view Category = "Holy Day";

// The descriptions are put together from the names of the weekdays and
// months, digits and separators written escaped; only the footnote goes
// through the escaping at run time, once.
static_assert(std::ranges::all_of(calendar::WeekdayNames, NeedsNoIcsEscape));
static_assert(std::ranges::all_of(calendar::MonthNames, NeedsNoIcsEscape));

class IcsWriter final : public YearWriter {
 public:
  explicit IcsWriter(const OutputSettings& settings)
      : place_(settings.sunsets != nullptr ? &settings.sunsets->PlaceOf() : nullptr),
        stampLine_(FoldedLine("DTSTAMP", IcsUtcDateTime(settings.stampTime))),
        footnote_("\\n" + EscapedIcsText(FootnoteText)),
        eventEnd_(FoldedLine("TRANSP", "TRANSPARENT") +
                  FoldedLine("CATEGORIES", EscapedIcsText(Category)) +
                  FoldedLine("END", "VEVENT")) {
    for (std::size_t index = 0; index < HolyDayCount; ++index) {
      summaryLines_[index] = FoldedLine("SUMMARY", EscapedIcsText(EventTitles[index]));
    }
    if (place_ != nullptr) {
      timedNote_ = "\\n" + EscapedIcsText("From sunset to sunset at " + place_->name + " (" +
                                          place_->zone + ")");
      for (const place::SunsetKind kind :
           {place::SunsetKind::MidnightSun, place::SunsetKind::PolarNight}) {
        allDayNotes_[static_cast<std::size_t>(kind)] =
            "\\n" + EscapedIcsText("No sunset at " + place_->name + " on one of its evenings (" +
                                   std::string(reports::NoSunsetWords(kind)) + "), so all day");
      }
    }
  }

  void Begin(TextBuffer& out) override {
    out.Append(FoldedLine("BEGIN", "VCALENDAR"));
    out.Append(FoldedLine("VERSION", "2.0"));
    out.Append(FoldedLine("PRODID", "-//Luntar 1//" + std::string(ToolName) + " " +
                                        std::string(luntar::Version) + "//EN"));
    out.Append(FoldedLine("CALSCALE", "GREGORIAN"));
    out.Append(FoldedLine("X-WR-CALNAME", EscapedIcsText(CalendarName)));
  }

  void AppendYear(TextBuffer& out, const YearRows& year, bool) override {
    for (const HolyDayRow& row : year.rows) AppendEvent(out, year, row);
  }

  void End(TextBuffer& out) override { out.Append(FoldedLine("END", "VCALENDAR")); }

 private:
  void AppendEvent(TextBuffer& out, const YearRows& year, const HolyDayRow& row) {
    const auto index = static_cast<std::size_t>(row.holyDay);
    TextCursor event = out.Reserve(EventRoom);
    event.Put("BEGIN:VEVENT\r\n");
    // Lines that never reach the 75 octets of a fold (the static_asserts
    // below) are written whole.
    event.Put("UID:");
    event.Put(year.yearText);
    event.Put('-');
    event.Put(UidNames[index]);
    event.Put(UidDomain);
    event.Put("\r\n");
    event.PutText(stampLine_);
    const place::HolyDayTimes* times = year.times != nullptr ? &(*year.times)[index] : nullptr;
    const bool timed = times != nullptr && times->begins.Sets() && times->ends.Sets();
    if (timed) {
      // From sunset to sunset, in UTC: every calendar app places those.
      event.Put("DTSTART:");
      PutIcsUtcMoment(event, times->begins.moment);
      event.Put("\r\nDTEND:");
      PutIcsUtcMoment(event, times->ends.moment);
      event.Put("\r\n");
    } else {
      PutAllDay(event, year, row);
    }
    event.PutText(summaryLines_[index]);
    PutDescription(event, year, row, times);
    event.PutText(eventEnd_);
    out.Commit(event);
  }

  // iCalendar dates are Gregorian; the event ends at the start of the
  // next day.
  static void PutAllDay(TextCursor& event, const YearRows& year, const HolyDayRow& row) {
    const calendar::CalendarDate& start = row.dates.gregorian;
    const calendar::CalendarDate end = calendar::NextGregorianDay(start);
    const ShortText& startYear = year.GregorianIsoYearOf(row);
    event.Put("DTSTART;VALUE=DATE:");
    PutBasicDate(event, startYear, start.month, start.day);
    event.Put("\r\nDTEND;VALUE=DATE:");
    PutBasicDate(event, end.year == start.year ? startYear : IsoYearText(end.year), end.month,
                 end.day);
    event.Put("\r\n");
  }

  void PutDescription(TextCursor& event, const YearRows& year, const HolyDayRow& row,
                      const place::HolyDayTimes* times) {
    // "Wednesday, April 19, 1989 (Gregorian calendar)": the weekday and the
    // date as the program shows them, commas escaped. Written in place, and
    // written again folded when it is longer than a line may be.
    char* const descriptionStart = event.Position();
    event.Put("DESCRIPTION:");
    event.Put(*row.weekday);
    event.Put("\\, ");
    event.Put(*row.month);
    event.Put(' ');
    event.PutNumber(row.entry.day);
    event.Put("\\, ");
    event.Put(year.yearText);
    event.Put(" (");
    event.Put(*year.calendar);
    event.Put(" calendar)");
    if (!reports::ReportMark(row.holyDay).empty()) event.PutText(footnote_);
    if (times != nullptr) {
      const place::SunsetKind missing =
          !times->begins.Sets() ? times->begins.kind : times->ends.kind;
      event.PutText(missing == place::SunsetKind::Sets
                        ? timedNote_
                        : allDayNotes_[static_cast<std::size_t>(missing)]);
    }
    const std::string_view description(
        descriptionStart, static_cast<std::size_t>(event.Position() - descriptionStart));
    if (description.size() <= IcsLineOctets) {
      event.Put("\r\n");
    } else {
      line_.Clear();
      line_.Append(description);
      event = TextCursor(descriptionStart);
      PutFoldedLine(event, line_.View());
    }
  }

  const place::Place* const place_;
  const std::string stampLine_;
  const std::string footnote_;  // a line break, then the footnote, escaped
  const std::string eventEnd_;
  std::array<std::string, HolyDayCount> summaryLines_;
  // With a place: a line break and the place's words, escaped, for a timed
  // event, and for an all-day one by the kind of sunset that failed.
  std::string timedNote_;
  std::array<std::string, 3> allDayNotes_;
  // For a description to be folded, kept so that the output makes no
  // allocation per event.
  TextBuffer line_{DescriptionRoom};
};

}  // namespace

std::unique_ptr<YearWriter> MakeIcsWriter(const OutputSettings& settings) {
  return std::make_unique<IcsWriter>(settings);
}

}  // namespace luntar::cli
