/*
 * Lays out the printed listing page by page and sends it to a printer. ForEachListingPage fills
 * one PageBuilder with a header and year blocks, and hands each page over as soon as it is full,
 * so the whole listing is never held at once. PrintListing wraps that loop between StartListing
 * and EndListing. The line counts of the header and the blocks must agree with the constants in
 * the header file, because a full page is recognised by its exact line count.
 */
#include "reports/text/listing_pages.h"

#include <cstdlib>
#include <string_view>

#include "calendar/era.h"
#include "calendar/pipeline.h"
#include "reports/text/begin_times.h"
#include "reports/text/report_line.h"

namespace luntar::reports {

namespace {

constexpr std::string_view ProgramName = "Luntar 1";
constexpr std::string_view PageLabel = "page ";
constexpr std::size_t HeaderGap = 24;
constexpr std::string_view ListingName = "Holy Days ";
constexpr std::string_view RangeWord = " to ";

void AddPageHeader(printer::PageBuilder& page, std::uint32_t pageNumber) {
  std::string title(ProgramName);
  // The page number follows 8 + 24 + 5 = 37 characters.
  title.append(HeaderGap, ' ').append(PageLabel);
  AppendNumberText(title, static_cast<std::int32_t>(pageNumber));
  // This call and the two after it supply the PageHeaderLines, 3, that the page-full test counts
  // on.
  page.InitialiseLine("");
  page.ModeLine(listing_modes::Header, title);
  page.InitialiseLine("");
  page.EndBlock();
}

void AddYearBlock(printer::PageBuilder& page, std::int16_t year,
                  const calendar::HolyDaySchedule& schedule) {
  page.ModeLine(listing_modes::Title, TitleLine(year));
  for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
    const auto day = static_cast<calendar::HolyDay>(index);
    const std::string line = HolyDayLine(day, schedule[day]);
    // The mode without underline is given once, with the Passover line; the other lines pass no
    // mode of their own.
    if (day == calendar::HolyDay::Passover) {
      page.ModeLine(listing_modes::HolyDays, line);
    } else {
      page.Line(line);
    }
  }
  // Title, Holy Days, footnote and this block's closing empty line must add up to YearBlockLines,
  // 11. Otherwise the count can step past the full-page value without meeting it.
  page.Line(Footnote);
  page.Line("");
  page.EndBlock();
}

// The same block with the place: the title names it, a heading stands over
// the times, and every Holy Day line ends with the time its day begins.
void AddTimedYearBlock(printer::PageBuilder& page, std::int16_t year,
                       const calendar::HolyDaySchedule& schedule,
                       const place::SunsetClock& sunsets) {
  const place::YearTimes times = place::TimesOfYear(sunsets, year, schedule);
  page.ModeLine(listing_modes::Title, TimedTitleLine(year, sunsets.PlaceOf().name));
  // The heading is the one extra line of TimedYearBlockLines, and it carries the mode, so no Holy
  // Day line needs to set it here.
  page.ModeLine(listing_modes::HolyDays, BeginsHeadingLine(times));
  for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
    const auto day = static_cast<calendar::HolyDay>(index);
    // The times are matched to the days by position, so TimesOfYear must give them in the order of
    // the HolyDay values.
    page.Line(TimedHolyDayLine(day, schedule[day], times[index].begins));
  }
  page.Line(Footnote);
  page.Line("");
  page.EndBlock();
}

void AddPageEnd(printer::PageBuilder& page, int lines) {
  for (int line = 0; line < lines; ++line) page.Line("");
  page.EndBlock();
}

void AppendYear(std::string& out, std::int16_t year) {
  // The year is promoted to int before abs, so -32768 gives 32768 without overflow.
  AppendNumberText(out, std::abs(year));
  out.append(" ").append(EraText(year));
}

}  // namespace

void ForEachListingPage(std::int16_t first, std::int16_t last, const PageHandler& onPage,
                        const place::SunsetClock* sunsets) {
  printer::PageBuilder page;
  std::uint32_t pageNumber = 0;
  std::int16_t year = first;
  const int bodyLines = sunsets != nullptr ? TimedPageBodyLines : PageBodyLines;
  do {
    // A header is added only when a year block is about to follow, so a listing that ends on a
    // full page gets no extra page with a header alone. The increment comes first, which numbers
    // the pages from 1.
    if (page.PageIsEmpty()) AddPageHeader(page, ++pageNumber);
    // Both ends have Holy Days, and so has every year between them.
    const calendar::HolyDaySchedule schedule = calendar::ComputeHolyDaySchedule(year).value();
    if (sunsets != nullptr) {
      AddTimedYearBlock(page, year, schedule, *sunsets);
    } else {
      AddYearBlock(page, year, schedule);
    }
    year = calendar::NextYear(year);
    // Five blocks fill the body: 3 + 5 * 11 = 58 lines, or 3 + 5 * 12 = 63 with a place.
    // AddPageEnd then adds 8 or 3 empty lines to reach 66.
    if (static_cast<int>(page.PageLineCount()) == bodyLines) {
      AddPageEnd(page, PageLines - bodyLines);
      onPage(page.TakePage());
    }
    // Tested after the block, so that the first year is always listed.
  } while (year <= last);
  // Hands over a page that was not filled: seven years give a page of five in the loop and one of
  // two here. After exactly five the builder is already empty and nothing more is sent.
  if (!page.PageIsEmpty()) onPage(page.TakePage());
}

void PrintListing(printer::PagePrinter& printer, std::int16_t first, std::int16_t last,
                  const place::SunsetClock* sunsets) {
  printer.StartListing(ListingTitle(first, last));
  ForEachListingPage(
      first, last, [&printer](const printer::PrintedPage& page) { printer.PrintPage(page); },
      sunsets);
  printer.EndListing();
}

std::string ListingTitle(std::int16_t first, std::int16_t last) {
  std::string title(ListingName);
  AppendYear(title, first);
  title.append(RangeWord);
  AppendYear(title, last);
  return title;
}

}  // namespace luntar::reports
