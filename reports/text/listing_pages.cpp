#include "reports/text/listing_pages.h"

#include <cstdlib>
#include <string_view>

#include "calendar/era.h"
#include "calendar/pipeline.h"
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
  title.append(HeaderGap, ' ').append(PageLabel);
  AppendNumberText(title, static_cast<std::int32_t>(pageNumber));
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
    if (day == calendar::HolyDay::Passover) {
      page.ModeLine(listing_modes::HolyDays, line);
    } else {
      page.Line(line);
    }
  }
  page.Line(Footnote);
  page.Line("");
  page.EndBlock();
}

void AddPageEnd(printer::PageBuilder& page) {
  for (int line = 0; line < PageEndLines; ++line) page.Line("");
  page.EndBlock();
}

void AppendYear(std::string& out, std::int16_t year) {
  AppendNumberText(out, std::abs(year));
  out.append(" ").append(EraText(year));
}

}  // namespace

void ForEachListingPage(std::int16_t first, std::int16_t last, const PageHandler& onPage) {
  printer::PageBuilder page;
  std::uint32_t pageNumber = 0;
  std::int16_t year = first;
  do {
    if (page.PageIsEmpty()) AddPageHeader(page, ++pageNumber);
    // Both ends have Holy Days, and so has every year between them.
    AddYearBlock(page, year, calendar::ComputeHolyDaySchedule(year).value());
    year = calendar::NextYear(year);
    if (page.PageLineCount() == PageBodyLines) {
      AddPageEnd(page);
      onPage(page.TakePage());
    }
    // Tested after the block, so that the first year is always listed.
  } while (year <= last);
  if (!page.PageIsEmpty()) onPage(page.TakePage());
}

void PrintListing(printer::PagePrinter& printer, std::int16_t first, std::int16_t last) {
  printer.StartListing(ListingTitle(first, last));
  ForEachListingPage(first, last,
                     [&printer](const printer::PrintedPage& page) { printer.PrintPage(page); });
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
