#pragma once
// "Print": the Holy Days of a range of years on the printer, five years to a
// 66-line page, each page under a three-line header.

#include <cstdint>
#include <string_view>

#include "calendar/calendar_state.h"
#include "reports/report_context.h"
#include "screen/printer_port.h"

namespace luntar::reports {

// The ESC/P sequences of the listing.
namespace escp {
inline constexpr std::string_view Initialise = "\x1b@";     // ESC @
inline constexpr std::string_view MasterSelect = "\x1b!";   // ESC !, then one mode byte
// Underline, double width, double strike, emphasized.
inline constexpr char HeaderMode = static_cast<char>(0xB8);
// Underline, italic, double strike, emphasized, condensed, elite.
inline constexpr char TitleMode = static_cast<char>(0xDD);
// The title's mode without underline.
inline constexpr char HolyDaysMode = static_cast<char>(0x5D);
}  // namespace escp

inline constexpr int PageHeaderLines = 3;
inline constexpr int YearBlockLines = 11;
inline constexpr int YearsPerPage = 5;
inline constexpr int PageBodyLines = PageHeaderLines + YearsPerPage * YearBlockLines;  // 58
inline constexpr int PageEndLines = 8;                                                  // to 66

// Where the listing stands: the page being printed and the lines used on it.
struct ListingPosition {
  std::uint32_t pageNumber = 0;  // raised by the header before it is printed
  int pageLineCount = 0;         // 0 until a page is started
};

// Each of these writes one block: a failed write leaves a listing file
// ending with the last whole block before it.

// Starts a page: raises the page number, counts the header's lines and prints it.
void PrintPageHeader(screen::Printer& printer, std::uint32_t& pageNumber, int& pageLineCount);

// The eleven lines of one year.
void PrintYearBlock(screen::Printer& printer, std::int16_t year,
                    const calendar::HolyDaySchedule& schedule);

// Prints first, then every following year of the era numbering (AD 1 follows
// 1 BC) up to last; the first year is printed even when last lies before it.
// Both years must have Holy Days.
void PrintListing(screen::Printer& printer, std::int16_t first, std::int16_t last);

void PrintHolyDays(ReportContext& context);

}  // namespace luntar::reports
