// Fuzz target over luntar-dates: its argument parser and, for every range the
// parser accepts, the text of every format written into memory.
//
// Input: the argument words, separated by NUL bytes, so that a word can hold
// any other byte (blanks, line breaks, invalid UTF-8).
//
// Invariants: nothing crashes or trips a sanitizer; both ParseArguments forms
// agree; an accepted range lies in 3761 BC..AD 9999 without year 0, FIRST <=
// LAST, and its years written back in any of the accepted forms parse to the
// same request; an error is one short line; the written text has its exact
// layout, the same dates in plain and CSV, dates that obey the calendar, and
// CSV dates that programs can read; JSON and iCalendar keep their framing,
// and iCalendar its line rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/calendar_state.h"
#include "cli/arguments.h"
#include "cli/csv_format.h"
#include "cli/dates_output.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/holy_day_checks.h"
#include "reports/text/report_line.h"

namespace {

using luntar::calendar::HolyDay;
using luntar::calendar::HolyDayCount;
using luntar::cli::ArgumentError;
using luntar::cli::DatesRequest;
using luntar::cli::OutputFormat;
using luntar::cli::ParsedArguments;
using luntar::fuzz::Check;
using luntar::fuzz::YearDates;

constexpr std::int16_t EarliestYear = -3761;
constexpr std::int16_t LatestYear = 9999;

// Enough years to cross an era boundary or a page of blocks while keeping a
// run fast; where the range starts still varies over the whole calendar.
constexpr int MaxYearsWritten = 12;

// Two quoted arguments, each cut to a few dozen characters, plus the wording.
// A message that echoed a whole long argument would exceed this.
constexpr std::size_t MessageLengthLimit = 200;

constexpr std::size_t LinesPerPlainBlock = 11;
constexpr std::size_t CsvFieldCount = 10;

// The year that a command line without a year asks for.
constexpr std::int32_t ClockYear = 2026;

std::vector<std::string> SplitWords(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  if (size == 0) return words;
  words.emplace_back();
  for (std::size_t index = 0; index < size; ++index) {
    if (data[index] == 0) {
      words.emplace_back();
    } else {
      words.back().push_back(static_cast<char>(data[index]));
    }
  }
  return words;
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t end = text.find(separator); end != std::string_view::npos;
       end = text.find(separator, start)) {
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// Lines of a text in which every line, the last included, ends with '\n'.
std::vector<std::string_view> Lines(std::string_view text) {
  Check(!text.empty() && text.back() == '\n', "the output ends with a line break");
  std::vector<std::string_view> lines = SplitOn(text.substr(0, text.size() - 1), '\n');
  return lines;
}

// The characters of `text` if it is UTF-8 without control characters (C0,
// DEL, C1), else nothing: the bytes a terminal shows and never obeys.
std::optional<std::size_t> PrintableCharacters(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0x20 || lead == 0x7F || (lead >= 0x80 && lead < 0xC2) || lead > 0xF4) return {};
    if (at + length > text.size()) return {};
    for (std::size_t next = 1; next < length; ++next) {
      if ((static_cast<unsigned char>(text[at + next]) & 0xC0) != 0x80) return {};
    }
    if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) return {};  // C1
    at += length;
  }
  return characters;
}

void CheckErrorMessage(const ArgumentError& error) {
  const std::string& message = error.message;
  Check(!message.empty(), "an error says what was wrong");
  const std::optional<std::size_t> characters = PrintableCharacters(message);
  Check(characters.has_value(), "an error message is one line of printable text", message);
  Check(*characters <= MessageLengthLimit, "an error message is short", message);
}

void CheckRange(const DatesRequest& request) {
  const std::string range =
      std::to_string(request.firstYear) + ".." + std::to_string(request.lastYear);
  Check(request.firstYear >= EarliestYear && request.lastYear <= LatestYear,
        "an accepted range lies in 3761 BC..AD 9999", range);
  Check(request.firstYear != 0 && request.lastYear != 0, "year 0 is never accepted", range);
  Check(request.firstYear <= request.lastYear, "FIRST is not after LAST", range);
}

// The year in one of the forms the tool documents: 1989, 1989AD, 500BC, -500.
std::string YearText(std::int16_t year, unsigned form) {
  const std::string magnitude = std::to_string(std::abs(static_cast<int>(year)));
  const bool bc = year < 0;
  switch (form % 3) {
    case 0: return bc ? "-" + magnitude : magnitude;
    case 1: return magnitude + (bc ? "BC" : "AD");
    default: return magnitude + (bc ? "bc" : "ad");
  }
}

void CheckWrittenForms(const DatesRequest& request, unsigned form) {
  std::vector<std::string> words;
  words.emplace_back("--format=" + std::string(luntar::cli::InfoOf(request.format).name));
  if (request.output) {
    words.emplace_back("--output");
    words.push_back(*request.output);
  }
  if (request.place) {
    words.emplace_back("--place");
    words.push_back(*request.place);
  }
  words.push_back(YearText(request.firstYear, form));
  if (request.lastYear != request.firstYear || form % 2 == 0) {
    words.push_back(YearText(request.lastYear, form / 3));
  }
  const std::vector<std::string_view> views(words.begin(), words.end());
  const ParsedArguments again = luntar::cli::ParseArguments(views, ClockYear);
  const auto* reparsed = std::get_if<DatesRequest>(&again);
  Check(reparsed != nullptr && *reparsed == request,
        "the range written back in a documented form parses to the same request",
        words[words.size() - 1]);
}

DatesRequest Shortened(DatesRequest request) {
  int last = request.firstYear;
  for (int count = 1; count < MaxYearsWritten && last < request.lastYear; ++count) {
    last = luntar::fuzz::FollowingYear(last);
  }
  request.lastYear = static_cast<std::int16_t>(last);
  return request;
}

std::vector<int> YearsOf(const DatesRequest& request) {
  std::vector<int> years;
  for (int year = request.firstYear; year <= request.lastYear;
       year = luntar::fuzz::FollowingYear(year)) {
    years.push_back(year);
  }
  return years;
}

std::string_view Trimmed(std::string_view name) {
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::vector<YearDates> CheckPlainText(std::string_view text, const std::vector<int>& years) {
  const std::vector<std::string_view> lines = Lines(text);
  Check(lines.size() == years.size() * LinesPerPlainBlock, "eleven lines for every year",
        std::to_string(lines.size()) + " lines");
  for (const std::string_view line : lines) {
    Check(!line.ends_with(' '), "no line ends in a blank", std::string(line));
  }
  std::vector<YearDates> dates;
  for (std::size_t block = 0; block < years.size(); ++block) {
    const std::string_view* line = &lines[block * LinesPerPlainBlock];
    Check(line[0] == Trimmed(luntar::fuzz::ExpectedTitleLine(years[block])),
          "each block starts with its year's title, the years in order", std::string(line[0]));
    YearDates year{};
    for (std::size_t index = 0; index < HolyDayCount; ++index) {
      // The line of the printed listing, less the blank that ends it there
      // when it has no mark.
      const auto day = static_cast<HolyDay>(index);
      const std::string listed =
          std::string(line[1 + index]) + (luntar::reports::ReportMark(day).empty() ? " " : "");
      year[index] = luntar::fuzz::CheckHolyDayLine(listed, day);
    }
    Check(line[1 + HolyDayCount] == luntar::reports::Footnote, "the footnote follows the dates");
    Check(line[2 + HolyDayCount].empty(), "an empty line ends the block");
    luntar::fuzz::CheckYearDates(years[block], year);
    dates.push_back(year);
  }
  return dates;
}

// The ISO 8601 date of a day of the era year `year`: astronomical year of
// four digits (1 BC is 0000), month and day of two.
std::string IsoDate(int year, std::size_t month, int day) {
  const int astronomical = year < 0 ? year + 1 : year;
  char text[64];
  std::snprintf(text, sizeof text, "%s%04d-%02zu-%02d", astronomical < 0 ? "-" : "",
                std::abs(astronomical), month, day);
  return text;
}

// Day numbers of the proleptic calendars (Fliegel and Van Flandern), with
// astronomical years, written here so that the check does not share the
// library's method.
long JulianDayNumber(long year, int month, int day) {
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
}

long GregorianDayNumber(long year, int month, int day) {
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The day number of an ISO 8601 date (YYYY-MM-DD or -YYYY-MM-DD), if it is one.
std::optional<long> GregorianDayNumberOfIso(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto number = [&text](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    for (std::size_t i = from; i < from + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  const auto year = number(0, 4);
  const auto month = number(5, 2);
  const auto day = number(8, 2);
  if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) {
    return std::nullopt;
  }
  return GregorianDayNumber(negative ? -*year : *year, *month, *day);
}

// Hebrew dates of the Holy Days: the day and month are fixed but for
// Pentecost's, which follows from its distance to Passover; the spring days
// lie in the Hebrew year that ends before Trumpets begins the next.
void CheckHebrewDate(std::string_view field, std::size_t index,
                     const luntar::fuzz::YearDates& dates, int year, const std::string& line) {
  constexpr std::array<const char*, HolyDayCount> Fixed = {"14 Nisan ",  "15 Nisan ", "21 Nisan ",
                                                           nullptr,      "1 Tishri ", "10 Tishri ",
                                                           "15 Tishri ", "22 Tishri "};
  std::string start;
  if (Fixed[index] != nullptr) {
    start = Fixed[index];
  } else {
    // Both lie between March and July, whose lengths are the same every year.
    constexpr std::array<int, 8> DaysFromMarchBefore = {0, 0, 0, 0, 31, 61, 92, 122};
    const auto& passover = dates[0];
    const auto& pentecost = dates[3];
    Check(passover.month >= 3 && pentecost.month <= 7, "spring days lie between March and July",
          line);
    const int distance = DaysFromMarchBefore[pentecost.month] + pentecost.day -
                         DaysFromMarchBefore[passover.month] - passover.day;
    // Nisan has 30 days and Iyar 29: 46 days after 14 Nisan is 1 Sivan.
    start = std::to_string(distance - 45) + " Sivan ";
  }
  const int elapsed = year < 0 ? year + 3761 : year + 3760;
  const int hebrewYear = index < 4 ? elapsed : elapsed + 1;
  Check(field == start + std::to_string(hebrewYear), "the Hebrew date of the Holy Day", line);
}

void CheckCsvText(std::string_view text, const std::vector<int>& years,
                  const std::vector<YearDates>& plainDates) {
  const std::vector<std::string_view> lines = Lines(text);
  Check(lines.size() == 1 + years.size() * HolyDayCount, "a header and eight rows per year");
  Check(lines[0] == luntar::cli::CsvHeader, "the CSV header", std::string(lines[0]));

  std::vector<std::string_view> holyDayNames;
  for (std::size_t row = 0; row + 1 < lines.size(); ++row) {
    const std::vector<std::string_view> fields = SplitOn(lines[row + 1], ',');
    const std::string line(lines[row + 1]);  // for the messages
    Check(fields.size() == CsvFieldCount, "seven fields in every row", line);
    const int year = years[row / HolyDayCount];
    const std::size_t index = row % HolyDayCount;
    const luntar::fuzz::HolyDayDate& date = plainDates[row / HolyDayCount][index];

    Check(fields[0] == std::to_string(std::abs(year)), "the year without sign, in order", line);
    Check(fields[1] == (year < 0 ? "BC" : "AD"), "the era", line);
    if (row < HolyDayCount) {
      Check(!fields[2].empty(), "every Holy Day has a name", line);
      holyDayNames.push_back(fields[2]);
    } else {
      Check(fields[2] == holyDayNames[index], "the Holy Days in the same order every year", line);
    }
    Check(fields[3] == Trimmed(luntar::calendar::WeekdayNames[date.weekday]),
          "the weekday of the plain text, without fill", line);
    Check(fields[4] == Trimmed(luntar::calendar::MonthNames[date.month]),
          "the month of the plain text, without fill", line);
    Check(fields[5] == std::to_string(date.day), "the day of the plain text", line);
    Check(fields[6] == (year <= 1582 ? "Julian" : "Gregorian"), "the calendar of the date", line);
    Check(fields[7] == IsoDate(year, date.month, date.day), "the date shown in ISO 8601", line);
    if (year > 1582) {
      Check(fields[8] == fields[7], "a Gregorian date is its own Gregorian date", line);
    } else {
      const int astronomical = year < 0 ? year + 1 : year;
      const std::optional<long> gregorian = GregorianDayNumberOfIso(fields[8]);
      Check(gregorian.has_value() &&
                *gregorian == JulianDayNumber(astronomical, static_cast<int>(date.month), date.day),
            "the Gregorian date of a Julian date is the same day", line);
    }
    CheckHebrewDate(fields[9], index, plainDates[row / HolyDayCount], year, line);
  }
  for (std::size_t index = 0; index < holyDayNames.size(); ++index) {
    for (std::size_t other = 0; other < index; ++other) {
      Check(holyDayNames[index] != holyDayNames[other], "the eight Holy Day names differ");
    }
  }
}

void CheckFailingSink(const DatesRequest& request) {
  int calls = 0;
  const auto outcome = luntar::cli::WriteDates(request, {}, [&calls](std::string_view) {
    ++calls;
    return false;
  });
  Check(outcome == luntar::cli::WriteOutcome::SinkFailed && calls == 1,
        "a sink that refuses ends the writing at once");
}

void CheckJsonFraming(std::string_view text, std::size_t years) {
  Check(text.starts_with("[\n") && text.ends_with("\n]\n"), "one JSON array");
  std::size_t objects = 0;
  for (std::size_t at = text.find("\"holy_day\": "); at != std::string_view::npos;
       at = text.find("\"holy_day\": ", at + 1)) {
    ++objects;
  }
  Check(objects == years * HolyDayCount, "eight Holy Day objects a year");
}

void CheckIcsLines(std::string_view text, std::size_t years) {
  Check(text.starts_with("BEGIN:VCALENDAR\r\n") && text.ends_with("END:VCALENDAR\r\n"),
        "one VCALENDAR");
  std::size_t events = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    Check(end != std::string_view::npos, "every line ends with CRLF");
    const std::string_view line = text.substr(start, end - start);
    Check(line.size() <= 75, "no line longer than 75 octets", std::string(line));
    Check(line.find('\n') == std::string_view::npos && line.find('\r') == std::string_view::npos,
          "no bare line break", std::string(line));
    if (line == "BEGIN:VEVENT") ++events;
    start = end + 2;
  }
  Check(events == years * HolyDayCount, "eight events a year");
}

void CheckOutput(const DatesRequest& accepted) {
  DatesRequest plain = Shortened(accepted);
  plain.format = OutputFormat::Plain;
  DatesRequest csv = plain;
  csv.format = OutputFormat::Csv;
  const std::vector<int> years = YearsOf(plain);

  const std::vector<YearDates> dates = CheckPlainText(luntar::cli::DatesText(plain), years);
  CheckCsvText(luntar::cli::DatesText(csv), years, dates);
  DatesRequest json = plain;
  json.format = OutputFormat::Json;
  CheckJsonFraming(luntar::cli::DatesText(json), years.size());
  if (plain.firstYear >= 1) {
    DatesRequest ics = plain;
    ics.format = OutputFormat::Ics;
    CheckIcsLines(luntar::cli::DatesText(ics), years.size());
  }
  CheckFailingSink(plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = SplitWords(data, size);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const ParsedArguments parsed = luntar::cli::ParseArguments(views, ClockYear);

  std::vector<const char*> argv{"luntar-dates"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  Check(luntar::cli::ParseArguments(static_cast<int>(words.size() + 1), argv.data(), ClockYear) ==
            parsed,
        "both forms of ParseArguments agree");

  if (const auto* error = std::get_if<ArgumentError>(&parsed)) {
    CheckErrorMessage(*error);
  } else if (const auto* request = std::get_if<DatesRequest>(&parsed)) {
    CheckRange(*request);
    CheckWrittenForms(*request, static_cast<unsigned>(size));
    CheckOutput(*request);
  }
  return 0;
}
