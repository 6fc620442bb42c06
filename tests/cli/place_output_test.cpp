// luntar-dates with a place: --place and --next on the command line, the
// times in csv, json and plain (the ics is read by python3-icalendar and
// khal in ics_times_test.py and khal_timed_test.sh, the times themselves
// checked against PyEphem in tests/place), and --next at moments around a
// Holy Day's sunsets.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "calendar/holy_day_dates.h"
#include "calendar/pipeline.h"
#include "cli/arguments.h"
#include "cli/csv_format.h"
#include "cli/dates_output.h"
#include "cli/next_holy_day.h"
#include "place/place_reading.h"
#include "reports/text/begin_times.h"
#include "tests/place/system_zones.h"
#include "tests/support/case_name.h"

namespace luntar::cli {
namespace {

using calendar::HolyDay;
using test_support::ClockOfPlace;
using test_support::UtcSeconds;

// Calls the argument parser, the writer of a range of years and the search for the next Holy Day
// directly, and compares what they return. The output tests build a SunsetClock for a place, pass
// it through TextWith and take the text apart with Lines and Fields, often holding one format
// against another. The NextHolyDay tests hand in the moment and the day number themselves, and the
// parser is given its current year, so no result depends on the day the tests run.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  // A final newline adds no element, but an empty line before it does: "a\n\n" gives "a" and "".
  // The line counts below rely on this.
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Splits at each comma and knows nothing of quotes, so it fits only rows whose fields hold no
// comma.
std::vector<std::string> Fields(const std::string& row) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(row);
  while (std::getline(stream, field, ',')) fields.push_back(field);
  // getline yields nothing after a last comma: "a,b," gives two fields and this adds the empty
  // third. Without it a row with no sunset would come out one field short.
  if (!row.empty() && row.back() == ',') fields.emplace_back();
  return fields;
}

std::string TextWith(const place::SunsetClock& clock, OutputFormat format, std::int16_t first,
                     std::int16_t last) {
  OutputSettings settings;
  // The settings hold a pointer, so the clock has to live until DatesText returns; the caller's
  // reference sees to that.
  settings.sunsets = &clock;
  return DatesText({format, first, last}, settings);
}

// Whether `text` has the shape of `pattern`, where 9 stands for any digit
// and every other character for itself: "9999-99-99T99:99+99:99".
bool HasShape(std::string_view text, std::string_view pattern) {
  // Equal lengths let one index run through both strings below.
  if (text.size() != pattern.size()) return false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const bool digit = text[index] >= '0' && text[index] <= '9';
    // A 9 in the pattern asks for a digit; for other characters the two must be the same.
    if (pattern[index] == '9' ? !digit : text[index] != pattern[index]) return false;
  }
  return true;
}

// An ISO 8601 local time with the clock's offset, as the outputs write it.
bool IsLocalMoment(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);  // BC years: astronomical, signed
  // Two patterns, since the offset's sign is matched literally and may be either.
  return HasShape(text, "9999-99-99T99:99+99:99") || HasShape(text, "9999-99-99T99:99-99:99");
}

// `expected` has the parser's own result type, so requests for dates, requests for the next day
// and errors all go through one comparison.
struct OptionCase {
  const char* name;
  std::vector<std::string_view> arguments;
  ParsedArguments expected;
};

class PlaceOptionTest : public testing::TestWithParam<OptionCase> {};

TEST_P(PlaceOptionTest, GivesTheRequestOrTheMessage) {
  // 2027 stands for the current year, which fills in when the arguments name none: PlaceJoined
  // expects 2027 to 2027.
  EXPECT_EQ(ParseArguments(GetParam().arguments, 2027), GetParam().expected);
}

// Spares the cases the member between the years and the place, which is unset in all of them.
DatesRequest Placed(OutputFormat format, std::int16_t first, std::int16_t last, const char* place) {
  return DatesRequest{format, first, last, std::nullopt, place};
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Options, PlaceOptionTest,
    testing::Values(
        OptionCase{"PlaceApart", {"--place", "Asia/Jerusalem", "1989"},
                   Placed(OutputFormat::Plain, 1989, 1989, "Asia/Jerusalem")},
        OptionCase{"PlaceJoined", {"--csv", "--place=31.78,35.22,Asia/Jerusalem"},
                   Placed(OutputFormat::Csv, 2027, 2027, "31.78,35.22,Asia/Jerusalem")},
        OptionCase{"PlaceTwiceTheSame", {"--place", "local", "--place=local", "5"},
                   Placed(OutputFormat::Plain, 5, 5, "local")},
        OptionCase{"TwoPlaces", {"--place", "a", "--place", "b"},
                   ArgumentError{"two places given, 'a' and 'b' (give only one)"}},
        OptionCase{"PlaceWithoutValue", {"1989", "--place"},
                   ArgumentError{"option --place needs a value (write --place ZONE, LAT,LON,ZONE "
                                 "or local)"}},
        OptionCase{"PlaceAbbreviated", {"--pl", "Asia/Jerusalem", "1989"},
                   Placed(OutputFormat::Plain, 1989, 1989, "Asia/Jerusalem")},
        OptionCase{"Next", {"--next"}, NextRequest{OutputFormat::Plain, std::nullopt}},
        OptionCase{"NextAsJson", {"--format", "json", "--next", "--place", "local"},
                   NextRequest{OutputFormat::Json, "local"}},
        OptionCase{"NextWithAYear", {"--next", "2027"},
                   ArgumentError{"--next takes no year: '2027' (it gives the Holy Day now in "
                                 "progress, or else the next one)"}},
        OptionCase{"NextAsCsv", {"--next", "--csv"},
                   ArgumentError{"--next writes plain or json, not csv"}},
        OptionCase{"NextToAFile", {"--next", "--output", "x"},
                   ArgumentError{"--next writes one line to standard output, not to --output"}}),
    test_support::CaseName{});
// clang-format on

TEST(PlaceOutput, WithoutAPlaceEveryFormatIsAsBefore) {
  for (const OutputFormat format :
       {OutputFormat::Plain, OutputFormat::Csv, OutputFormat::Json, OutputFormat::Ics}) {
    const DatesRequest request{format, 1989, 2000};
    // Settings that name no clock must give the same text as the call without settings.
    EXPECT_EQ(DatesText(request, OutputSettings{}), DatesText(request));
  }
  // The header is compared whole, so begins and ends must not appear in it without a place.
  EXPECT_EQ(Lines(DatesText({OutputFormat::Csv, 1989, 1989})).front(), CsvHeader);
}

// Each row ends with when its day begins and ends: ISO local times with the
// clock's offset, the evening before the date and the evening of the date;
// the evening that ends Passover begins the First Day.
TEST(PlaceOutput, CsvRowsEndWithTheirSunsets) {
  const place::SunsetClock clock = ClockOfPlace("Asia/Jerusalem");
  const std::vector<std::string> lines = Lines(TextWith(clock, OutputFormat::Csv, 2027, 2027));
  // The header and the eight days of one year.
  ASSERT_EQ(lines.size(), 9U);
  EXPECT_EQ(lines[0], std::string(CsvHeader) + ",begins,ends");
  std::vector<std::vector<std::string>> rows;
  for (std::size_t index = 1; index < lines.size(); ++index) {
    rows.push_back(Fields(lines[index]));
    const auto& row = rows.back();
    // Stops the test before the indexes up to 11 are used on a shorter row.
    ASSERT_EQ(row.size(), 12U) << lines[index];
    EXPECT_TRUE(IsLocalMoment(row[10])) << row[10];
    EXPECT_TRUE(IsLocalMoment(row[11])) << row[11];
    // The day ends on its date, in the evening; it begins the day before.
    EXPECT_EQ(row[11].substr(0, 10), row[8]);
    // Dates of the same width compare as text in the order of time: "2027-04-20" is less than
    // "2027-04-21".
    EXPECT_LT(row[10].substr(0, 10), row[8]);
    // In "2027-04-21T19:05+03:00" the hour is the two characters from index 11; with two digits it
    // too can be compared as text.
    EXPECT_GE(row[11].substr(11, 2), "16");
  }
  // Row 0 is Passover and row 1 the First Day: one sunset, so the same text to the character.
  EXPECT_EQ(rows[0][11], rows[1][10]);
  // Israel keeps daylight time from late March to late October.
  EXPECT_TRUE(rows[0][10].ends_with("+03:00")) << rows[0][10];
}

// At almost 70 degrees north the sun stays up through Pentecost in June, so that day has neither a
// beginning nor an end to write.
TEST(PlaceOutput, WhereTheSunDoesNotSetTheFieldsAreEmptyAndTheJsonNull) {
  const place::SunsetClock clock = ClockOfPlace("69.6492,18.9553,Europe/Oslo");
  const std::vector<std::string> csv = Lines(TextWith(clock, OutputFormat::Csv, 2027, 2027));
  const std::vector<std::string> pentecost = Fields(csv[4]);
  // The name is asserted first, so that a shift in the rows is not taken for a missing time.
  ASSERT_EQ(pentecost[2], "Pentecost");
  EXPECT_EQ(pentecost[10], "");
  EXPECT_EQ(pentecost[11], "");
  const std::string json = TextWith(clock, OutputFormat::Json, 2027, 2027);
  // The date is searched for together with the nulls, which ties them to Pentecost's own entry.
  EXPECT_NE(json.find(R"("hebrew_date": "8 Sivan 5787", "begins": null, "ends": null})"),
            std::string::npos)
      << json;
  EXPECT_TRUE(json.starts_with(
      R"({"place": {"name": "69.6492N 18.9553E", "latitude": 69.6492, "longitude": 18.9553, )"
      R"("zone": "Europe/Oslo"},)"
      "\n\"years\": [\n  {\"year\": 2027"))
      << json.substr(0, 200);
  // The last year's list, the list of years and the outer object, closed in that order.
  EXPECT_TRUE(json.ends_with("  ]}\n]}\n"));
}

// The plain text is the results window's lines: the title with the place,
// the heading, and each Holy Day line with the time of the CSV's begins.
TEST(PlaceOutput, PlainLinesCarryTheBeginTimesOfTheCsv) {
  const place::SunsetClock clock = ClockOfPlace("America/New_York");
  const std::vector<std::string> plain = Lines(TextWith(clock, OutputFormat::Plain, 1989, 1989));
  const std::vector<std::string> csv = Lines(TextWith(clock, OutputFormat::Csv, 1989, 1989));
  const std::vector<std::string> bare = Lines(DatesText({OutputFormat::Plain, 1989, 1989}));
  ASSERT_EQ(plain.size(), 12U);  // title, heading, eight days, footnote, empty
  // The title line is 63 columns wide with the place at its right edge; 8 is the length of "New
  // York".
  EXPECT_EQ(plain[0], bare[0] + std::string(63 - bare[0].size() - 8, ' ') + "New York");
  EXPECT_EQ(plain[1], std::string(63 - reports::BeginsHeading.size(), ' ') +
                          std::string(reports::BeginsHeading));
  for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
    // With a place the heading takes a line of its own, so the days start at index 2 here and at
    // index 1 in the bare text.
    const std::string& line = plain[2 + index];
    ASSERT_EQ(line.size(), 63U) << line;
    std::string head = bare[1 + index];
    // The bare line padded to 58 columns leaves five for a time such as "18:24", which makes up
    // the 63.
    head.resize(58, ' ');
    EXPECT_EQ(line.substr(0, 58), head);
    // The five characters from index 11 of the CSV's begins are its hour and minute, without the
    // offset.
    EXPECT_EQ(line.substr(58), Fields(csv[1 + index])[10].substr(11, 5));
  }
  EXPECT_EQ(plain[10], bare[9]);  // the footnote
}

// Writes the whole range of years but looks at one row in 97, about 1,135 of them.
TEST(PlaceOutput, EveryYearHasTimesOfTheRightShape) {
  const place::SunsetClock clock = ClockOfPlace("Asia/Jerusalem");
  const std::vector<std::string> csv = Lines(TextWith(clock, OutputFormat::Csv, -3761, 9999));
  // There is no year 0, so -3761 to 9999 is 3761 + 9999 = 13,760 years, each with eight rows under
  // the one header.
  ASSERT_EQ(csv.size(), 1 + 13'760U * 8U);
  // 97 is 12 * 8 + 1, so each step also moves on to the next of the eight Holy Days and the sample
  // covers them all.
  for (std::size_t index = 1; index < csv.size(); index += 97) {
    const std::vector<std::string> row = Fields(csv[index]);
    ASSERT_EQ(row.size(), 12U);
    // Jerusalem's clock, from its local mean time of +02:21 to daylight time.
    ASSERT_TRUE(
        IsLocalMoment(row[10]) &&
        (row[10].ends_with("+02:21") || row[10].ends_with("+02:00") || row[10].ends_with("+03:00")))
        << csv[index];
    // The T is searched for because a BC date carries a minus sign and is one character longer.
    ASSERT_EQ(row[11].substr(0, row[11].find('T')), row[8]) << csv[index];
  }
}

// --next at moments around Passover and the First Day of 2027 in Jerusalem,
// the times those of the year's own sunsets.
TEST(NextHolyDay, IsTheDayInProgressOrElseTheNext) {
  const place::SunsetClock clock = ClockOfPlace("Asia/Jerusalem");
  const place::YearTimes times =
      place::TimesOfYear(clock, 2027, calendar::ComputeHolyDaySchedule(2027).value());
  // Sunsets are kept in UTC minutes, while FindNextHolyDay is given seconds.
  const std::int64_t passoverBegins = times[0].begins.moment.utcMinute * 60;
  const std::int64_t passoverEnds = times[0].ends.moment.utcMinute * 60;
  // The day number comes from the date at the place at that moment, which may differ from the UTC
  // date.
  const auto at = [&](std::int64_t now) {
    return FindNextHolyDay(now, calendar::DayNumberOfGregorianDate(clock.MomentAt(now).date),
                           &clock)
        .value();
  };
  // Takes the clock time from the same sunsets, so the expected lines fix the wording and dates
  // but no minute of sunset.
  const auto timeOf = [](const place::SunsetTime& sunset) {
    return reports::BeginTimeText(sunset);
  };

  // Sunsets are whole minutes, so 60 seconds earlier is the last minute before Passover begins.
  const NextHolyDay before = at(passoverBegins - 60);
  EXPECT_EQ(before.holyDay, HolyDay::Passover);
  EXPECT_FALSE(before.inProgress);
  EXPECT_EQ(
      NextHolyDayLine(before, &clock.PlaceOf()),
      "Passover begins Tuesday, April 20, 2027 at " + timeOf(times[0].begins) + " (Jerusalem)\n");

  // The minute of the sunset already belongs to the day it begins.
  const NextHolyDay during = at(passoverBegins);
  EXPECT_EQ(during.holyDay, HolyDay::Passover);
  EXPECT_TRUE(during.inProgress);
  EXPECT_EQ(NextHolyDayLine(during, &clock.PlaceOf()),
            "Passover began Tuesday, April 20, 2027 at " + timeOf(times[0].begins) +
                " and ends Wednesday, April 21, 2027 at " + timeOf(times[0].ends) +
                " (Jerusalem)\n");
  // Compared only up to the opening quote of the begin time, which varies with the sunset.
  EXPECT_TRUE(NextHolyDayJson(during, &clock.PlaceOf())
                  .starts_with(R"({"holy_day": "Passover", "title": "Passover", )"
                               R"("date": "2027-04-21", "in_progress": true, "begins": ")"));

  // The end is not part of the day: at that minute Passover is over and the First Day, which
  // shares the sunset, is in progress.
  const NextHolyDay after = at(passoverEnds);
  EXPECT_EQ(after.holyDay, HolyDay::FirstDayUnleavenedBread);
  EXPECT_TRUE(after.inProgress);

  // After the Last Great Day, next year's Passover.
  const NextHolyDay nextYear = at(times[7].ends.moment.utcMinute * 60);
  // Index 7 is the last of the eight days, so the search has to go on into the schedule of 2028.
  EXPECT_EQ(nextYear.holyDay, HolyDay::Passover);
  EXPECT_EQ(nextYear.date.gregorian.year, 2028);
}

// With a null clock the day number alone decides, so the moment is given as 0.
TEST(NextHolyDay, WithoutAPlaceIsTheNextByDateTodayIncluded) {
  const calendar::DayNumber passover = calendar::DayNumberOfGregorianDate({2027, 4, 21});
  const NextHolyDay today = FindNextHolyDay(0, passover, nullptr).value();
  EXPECT_EQ(NextHolyDayLine(today, nullptr), "Passover is today, Wednesday, April 21, 2027\n");
  // Without a place the object has "today" where the other form has "in_progress", "begins" and
  // "ends".
  EXPECT_EQ(NextHolyDayJson(today, nullptr),
            R"({"holy_day": "Passover", "title": "Passover", "date": "2027-04-21", "today": true})"
            "\n");
  const NextHolyDay eve = FindNextHolyDay(0, passover - 1, nullptr).value();
  EXPECT_EQ(NextHolyDayLine(eve, nullptr), "Passover is Wednesday, April 21, 2027\n");
  // September 30 is a Thursday and the feast falls on the Saturday, whose name is written as
  // Sabbath.
  const NextHolyDay sabbath =
      FindNextHolyDay(0, calendar::DayNumberOfGregorianDate({2027, 9, 30}), nullptr).value();
  EXPECT_EQ(NextHolyDayLine(sabbath, nullptr), "Feast of Trumpets is Sabbath, October 2, 2027\n");
  // The Holy Days of 9999 are past by December and no later year is covered, so the result is
  // empty.
  EXPECT_FALSE(FindNextHolyDay(0, calendar::DayNumberOfGregorianDate({9999, 12, 1}), nullptr));
}

TEST(NextHolyDay, WithoutASunsetTheDayIsKeptFromMidnightToMidnight) {
  const place::SunsetClock clock = ClockOfPlace("69.6492,18.9553,Europe/Oslo");
  // 10:00 UTC is noon in Oslo, which is two hours ahead in summer.
  const std::int64_t noon = UtcSeconds(2027, 6, 12, 10);  // the day before Pentecost
  const NextHolyDay pentecost =
      FindNextHolyDay(noon, calendar::DayNumberOfGregorianDate({2027, 6, 12}), &clock).value();
  EXPECT_EQ(pentecost.holyDay, HolyDay::Pentecost);
  EXPECT_FALSE(pentecost.inProgress);
  EXPECT_EQ(NextHolyDayLine(pentecost, &clock.PlaceOf()),
            "Feast of Pentecost is Sunday, June 13, 2027, from midnight to midnight: no sunset at "
            "69.6492N 18.9553E (midnight sun)\n");
  // The same hour one day later: with no sunset to go by, the date alone puts Pentecost in
  // progress.
  const std::int64_t pentecostNoon = UtcSeconds(2027, 6, 13, 10);
  EXPECT_TRUE(
      FindNextHolyDay(pentecostNoon, calendar::DayNumberOfGregorianDate({2027, 6, 13}), &clock)
          ->inProgress);
  EXPECT_NE(NextHolyDayJson(pentecost, &clock.PlaceOf()).find(R"("begins": null, "ends": null)"),
            std::string::npos);
}

}  // namespace
}  // namespace luntar::cli
