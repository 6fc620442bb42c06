#include "cli/json_format.h"

#include <algorithm>
#include <string_view>

#include "cli/date_text.h"
#include "cli/moment_text.h"
#include "cli/place_json.h"

namespace luntar::cli {
namespace {

// Strings are written as they are: the names come from fixed tables and the
// rest are dates, none of which holds a character that JSON escapes.
constexpr bool NeedsNoEscape(std::string_view text) {
  return std::ranges::none_of(
      text, [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}
static_assert(std::ranges::all_of(HolyDayNames, NeedsNoEscape));

// More than a line can take: keys and punctuation, four short texts, three
// dates and a day.
constexpr std::size_t LineRoom =
    256 + 4 * ShortText::Capacity + 3 * DateTextRoom + 2 * MomentTextRoom;

void PutMoment(TextCursor& line, const place::SunsetTime& sunset) {
  if (!sunset.Sets()) {
    line.Put("null");
    return;
  }
  line.Put('"');
  PutIsoMoment(line, sunset.moment);
  line.Put('"');
}

// With a place the years stand under "years", beside the place they are
// told for: {"place": {...}, "years": [...]}.
class JsonWriter final : public YearWriter {
 public:
  explicit JsonWriter(const place::Place* place) : place_(place) {}

  void Begin(TextBuffer& out) override {
    if (place_ != nullptr) {
      out.Append("{\"place\": ");
      out.Append(PlaceJson(*place_));
      out.Append(",\n\"years\": ");
    }
    out.Append('[');
  }

  void AppendYear(TextBuffer& out, const YearRows& year, bool firstYear) override {
    TextCursor head = out.Reserve(LineRoom);
    if (!firstYear) head.Put(',');
    head.Put("\n  {\"year\": ");
    if (year.year < 0) head.Put('-');
    head.Put(year.yearText);
    head.Put(R"(, "era": ")");
    head.Put(*year.era);
    head.Put("\", \"holy_days\": [\n");
    out.Commit(head);

    for (std::size_t index = 0; index < year.rows.size(); ++index) {
      const HolyDayRow& row = year.rows[index];
      TextCursor line = out.Reserve(LineRoom);
      line.Put(R"(    {"holy_day": ")");
      line.Put(*row.name);
      line.Put(R"(", "weekday": ")");
      line.Put(*row.weekday);
      line.Put(R"(", "month": ")");
      line.Put(*row.month);
      line.Put(R"(", "day": )");
      line.PutNumber(row.entry.day);
      line.Put(R"(, "calendar": ")");
      line.Put(*year.calendar);
      line.Put(R"(", "date": ")");
      PutIsoDate(line, year.shownIsoYear, row.dates.shown.month, row.dates.shown.day);
      line.Put(R"(", "gregorian_date": ")");
      PutIsoDate(line, year.GregorianIsoYearOf(row), row.dates.gregorian.month,
                 row.dates.gregorian.day);
      line.Put(R"(", "hebrew_date": ")");
      PutHebrewDate(line, row.dates.hebrew, year.HebrewYearOf(row));
      if (year.times != nullptr) {
        const place::HolyDayTimes& times = (*year.times)[index];
        line.Put(R"(", "begins": )");
        PutMoment(line, times.begins);
        line.Put(R"(, "ends": )");
        PutMoment(line, times.ends);
        if (index + 1 < year.rows.size()) {
          line.Put("},\n");
        } else {
          line.Put("}\n  ]}");
        }
        out.Commit(line);
        continue;
      }
      if (index + 1 < year.rows.size()) {
        line.Put("\"},\n");
      } else {
        line.Put("\"}\n  ]}");
      }
      out.Commit(line);
    }
  }

  // A request has at least one year.
  void End(TextBuffer& out) override { out.Append(place_ != nullptr ? "\n]}\n" : "\n]\n"); }

 private:
  const place::Place* const place_;
};

}  // namespace

std::unique_ptr<YearWriter> MakeJsonWriter(const OutputSettings& settings) {
  return std::make_unique<JsonWriter>(settings.sunsets != nullptr ? &settings.sunsets->PlaceOf()
                                                                  : nullptr);
}

}  // namespace luntar::cli
