/*
 * Walks the printed bytes once from front to back, taking a line at a time from a LineReader that
 * the page and block checks share. The starting year is read ahead from the first title; from then
 * on the expected year is counted, not read, so a skipped or repeated year shows as a wrong title.
 * Each helper must consume exactly its own lines, or the next one starts in the wrong place.
 */
#include "fuzz/listing_check.h"

#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/holy_day_checks.h"
#include "reports/text/report_line.h"

namespace luntar::fuzz {
namespace {

using calendar::HolyDay;
using calendar::HolyDayCount;

// The page as the printer receives it, with its control bytes spelled out.
constexpr std::string_view CrLf = "\r\n";
constexpr std::string_view Initialise = "\x1b@";
constexpr std::size_t HeaderGap = 24;  // blanks between the name and "page "
const std::string HeaderPrefix =
    std::string("\x1b!\xb8") + "Luntar 1" + std::string(HeaderGap, ' ') + "page ";
constexpr std::string_view TitleMode = "\x1b!\xdd";
// These end in the bytes 221 (0xdd) and 93 (0x5d) that the messages below name.
constexpr std::string_view PassoverMode = "\x1b!\x5d";
constexpr std::size_t YearsPerPage = 5;
// Makes up the 66 lines of a page: 3 of header, 5 blocks of 11 (title, eight days, footnote, empty
// line), and these 8.
constexpr std::size_t PageEndLines = 8;

// The earliest and latest years the print dialog lets through.
constexpr int EarliestYear = -3761;
constexpr int LatestYear = 4015;

// Hands out views into the caller's bytes, which must outlive both the reader and the lines taken
// from it.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}
  bool AtEnd() const { return rest_.empty(); }
  std::string_view Next(std::string_view what) {
    const std::size_t end = rest_.find(CrLf);
    Check(end != std::string_view::npos, "every printed line ends with CR LF", what);
    const std::string_view line = rest_.substr(0, end);
    // The search stops at the first CR LF pair, so a stray CR or LF before it stays inside the
    // line: "a\nb\r\n" comes back as one line and is caught here.
    Check(line.find_first_of("\r\n") == std::string_view::npos,
          "no lone CR or LF inside a printed line", std::string(line));
    rest_.remove_prefix(end + CrLf.size());
    ++lineNumber_;
    return line;
  }
  std::string Where() const { return "printed line " + std::to_string(lineNumber_); }

 private:
  std::string_view rest_;
  std::size_t lineNumber_ = 0;
};

std::string_view WithoutPrefix(std::string_view line, std::string_view prefix,
                               std::string_view what) {
  Check(line.starts_with(prefix), what, std::string(line));
  return line.substr(prefix.size());
}

void CheckPageHeader(LineReader& reader, std::size_t pageNumber) {
  Check(reader.Next("header") == Initialise, "a page starts with ESC @", reader.Where());
  const std::string_view number =
      WithoutPrefix(reader.Next("header"), HeaderPrefix, "the header line names the program");
  Check(number == std::to_string(pageNumber), "pages are numbered 1, 2, 3, ... without fill",
        std::string(number) + " for page " + std::to_string(pageNumber));
  Check(reader.Next("header") == Initialise, "the header ends with ESC @", reader.Where());
}

void CheckYearBlock(LineReader& reader, int year) {
  const std::string_view title =
      WithoutPrefix(reader.Next("title"), TitleMode, "a year block starts with ESC ! 221");
  Check(title == ExpectedTitleLine(year), "the years follow one another in the era numbering",
        std::string(title) + " where " + ExpectedTitleLine(year) + " was due");
  YearDates dates{};
  for (std::size_t index = 0; index < HolyDayCount; ++index) {
    std::string_view line = reader.Next("Holy Day line");
    // The mode bytes stand before Passover's label and must come off first, since CheckHolyDayLine
    // counts its columns from the label.
    if (index == 0) line = WithoutPrefix(line, PassoverMode, "Passover follows ESC ! 93");
    dates[index] = CheckHolyDayLine(line, static_cast<HolyDay>(index));
  }
  Check(reader.Next("footnote") == reports::Footnote, "the footnote ends the dates",
        reader.Where());
  Check(reader.Next("block end").empty(), "an empty line ends a year block", reader.Where());
  // Left until all eight dates are read, because the distances compare days from the whole year.
  CheckYearDates(year, dates);
}

// The year of the first block, read from its title line.
int FirstYearOf(std::string_view bytes) {
  // Runs before any page has been checked and consumes nothing; the main walk reads this title
  // again and checks it in full.
  const std::size_t start = bytes.find(TitleMode);
  Check(start != std::string_view::npos, "a listing has at least one year");
  std::string_view title = bytes.substr(start + TitleMode.size());
  title = WithoutPrefix(title, reports::TitleText, "the title line");
  int magnitude = 0;
  std::size_t digits = 0;
  // Five digits at most keep magnitude far from overflow. A longer number is cut, then fails the
  // range check or the full comparison of the title.
  while (digits < title.size() && digits < 5 && title[digits] >= '0' && title[digits] <= '9') {
    magnitude = magnitude * 10 + (title[digits] - '0');
    ++digits;
  }
  Check(digits > 0, "the title line starts with the year", std::string(title.substr(0, 20)));
  // Any other era text counts as AD here; the comparison with ExpectedTitleLine later insists on
  // the exact wording.
  return title.substr(digits).starts_with("  BC") ? -magnitude : magnitude;
}

}  // namespace

ListingSummary CheckPrintedListing(std::string_view bytes) {
  ListingSummary summary;
  // Empty input aborts here for want of a title, so the loop below runs at least once and lastYear
  // gets set.
  summary.firstYear = FirstYearOf(bytes);
  Check(summary.firstYear >= EarliestYear && summary.firstYear <= LatestYear,
        "the listing starts at a year the dialog accepts", std::to_string(summary.firstYear));

  LineReader reader(bytes);
  int year = summary.firstYear;
  while (!reader.AtEnd()) {
    ++summary.pages;
    CheckPageHeader(reader, summary.pages);
    std::size_t blocks = 0;
    while (blocks < YearsPerPage && !reader.AtEnd()) {
      // Tested before a block rather than after the step to the next year, since year is already
      // one past the last block when the bytes end: a listing may finish at 4015 although year is
      // then 4016.
      Check(year <= LatestYear, "the listing stops at a year the dialog accepts",
            std::to_string(year));
      CheckYearBlock(reader, year);
      summary.lastYear = year;
      ++summary.years;
      year = FollowingYear(year);
      ++blocks;
    }
    // Fewer blocks mean that the bytes ran out, so nothing is left to read. Six years give a full
    // page with its empty lines, then a page of one block without them; an empty line there would
    // be taken for a title and fail.
    if (blocks == YearsPerPage) {
      // A full page ends with eight empty lines, the last page of the listing included.
      for (std::size_t line = 0; line < PageEndLines; ++line) {
        Check(reader.Next("page end").empty(), "a full page ends with eight empty lines",
              reader.Where());
      }
    }
  }
  return summary;
}

}  // namespace luntar::fuzz
