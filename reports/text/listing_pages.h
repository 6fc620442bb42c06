#pragma once
// The pages of the printed listing: for every year from the first to the
// last a block of eleven lines, five blocks to a 66-line page, each page
// under a three-line header that carries the program name and its number.

#include <cstdint>
#include <functional>
#include <string>

#include "place/holy_day_times.h"
#include "printer/page.h"
#include "printer/page_printer.h"
#include "printer/print_mode.h"

namespace luntar::reports {

namespace listing_modes {
using printer::ModeBit;
using printer::PrintMode;
inline constexpr PrintMode Header = PrintMode::Of(
    {ModeBit::Underline, ModeBit::DoubleWidth, ModeBit::DoubleStrike, ModeBit::Emphasized});
inline constexpr PrintMode Title =
    PrintMode::Of({ModeBit::Underline, ModeBit::Italic, ModeBit::DoubleStrike, ModeBit::Emphasized,
                   ModeBit::Condensed, ModeBit::Elite});
// The title's mode without underline, for the Holy Days and the footnote.
inline constexpr PrintMode HolyDays =
    PrintMode::Of({ModeBit::Italic, ModeBit::DoubleStrike, ModeBit::Emphasized, ModeBit::Condensed,
                   ModeBit::Elite});
static_assert(Header.bits == 0xB8 && Title.bits == 0xDD && HolyDays.bits == 0x5D,
              "the mode bytes that printers of the listing have always received");
}  // namespace listing_modes

inline constexpr int PageHeaderLines = 3;
inline constexpr int YearBlockLines = 11;
inline constexpr int YearsPerPage = 5;
inline constexpr int PageBodyLines = PageHeaderLines + YearsPerPage * YearBlockLines;  // 58
inline constexpr int PageEndLines = 8;                                                 // to 66
inline constexpr int PageLines = PageBodyLines + PageEndLines;
// With a place, a block has one more line, the heading over the times,
// and a page ends with fewer empty lines.
inline constexpr int TimedYearBlockLines = YearBlockLines + 1;
inline constexpr int TimedPageBodyLines = PageHeaderLines + YearsPerPage * TimedYearBlockLines;
static_assert(TimedPageBodyLines < PageLines);

using PageHandler = std::function<void(const printer::PrintedPage&)>;

// Builds the listing of first, then every following year of the era
// numbering up to last, handing each page to `onPage` as it is complete;
// the first year is listed even when last lies before it. Both years must
// have Holy Days. A full last page ends with its 8 empty lines; a shorter
// one right after its last block. With `sunsets`, each Holy Day line
// carries the time its day begins at that place, and the title its name.
void ForEachListingPage(std::int16_t first, std::int16_t last, const PageHandler& onPage,
                        const place::SunsetClock* sunsets = nullptr);

// "Holy Days 1989 AD to 1993 AD": the name of a listing as a print job.
std::string ListingTitle(std::int16_t first, std::int16_t last);

// Prints the listing of first to last as one job on the printer, titled
// with the range. Throws the printer's PrinterFailure.
void PrintListing(printer::PagePrinter& printer, std::int16_t first, std::int16_t last,
                  const place::SunsetClock* sunsets = nullptr);

}  // namespace luntar::reports
