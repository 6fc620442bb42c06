#include "reports/holy_days_screen.h"

#include <array>
#include <string>

#include "calendar/pipeline.h"
#include "reports/report_dialog.h"
#include "reports/text/begin_times.h"
#include "reports/text/report_line.h"

namespace luntar::reports {

namespace {

using calendar::HolyDaySchedule;
using screen::Attribute;
using namespace screen::colours;

// Both windows are framed and cleared whenever they are shown.
// "Select Year": inside 38 x 4.
constexpr screen::WindowSpec SelectYearWindow{.left = 1,
                                              .top = 5,
                                              .right = 40,
                                              .bottom = 10,
                                              .framed = true,
                                              .clearOnShow = true,
                                              .keepContents = false,
                                              .windowAttribute = Colours(Blue, Blue),
                                              .frameAttribute = Colours(White, Magenta),
                                              .headerAttribute = Colours(Yellow, Red),
                                              .header = "Select Year"};
// "Holy Days for Year Selected": inside 64 x 12.
constexpr screen::WindowSpec HolyDaysWindow{.left = 5,
                                            .top = 8,
                                            .right = 70,
                                            .bottom = 21,
                                            .framed = true,
                                            .clearOnShow = true,
                                            .keepContents = false,
                                            .windowAttribute = Colours(Red, Red),
                                            .frameAttribute = Colours(Red, Magenta),
                                            .headerAttribute = Colours(LightGreen, Blue),
                                            .header = "Holy Days for Year Selected"};

// The dialog's texts, all at column 2 of the window.
constexpr Attribute DialogTextAttribute = Colours(Yellow, Blue);
constexpr int DialogTextColumn = 2;
constexpr std::array<WindowText, 3> SelectYearTexts = {{
    {1, "Enter Year to Calculate:"},
    {2, "(A)D or (B)C           :"},
    {4, "<ESC> to return"},
}};
// The fields sit just after their prompts, in window rows 1 and 2; the
// empty row 3 explains a refused year. An emptied era is offered as A in
// the next pass.
constexpr Attribute FieldPromptAttribute = Colours(Red, Blue);
constexpr Attribute FieldAttribute = Colours(Yellow, Blue);
constexpr YearPrompt SelectYearPrompt{
    .year = {.row = 6,
             .column = 27,
             .length = 4,
             .promptAttribute = FieldPromptAttribute,
             .fieldAttribute = FieldAttribute},
    .era = {.row = 7,
            .column = 27,
            .length = 1,
            .promptAttribute = FieldPromptAttribute,
            .fieldAttribute = FieldAttribute,
            .controlAttribute = ControlCharacterAttribute},
    .refusalRow = {.row = 3,
                   .insideWidth = SelectYearWindow.right - SelectYearWindow.left - 1,
                   .windowAttribute = SelectYearWindow.windowAttribute,
                   .column = DialogTextColumn,
                   .textAttribute = DialogTextAttribute},
    .resetEmptyEra = true};

constexpr std::int16_t DefaultYear = 1989;

// The results, all in white on red.
constexpr Attribute ResultsAttribute = Colours(White, Red);
constexpr int ResultsColumn = 2;
constexpr int TitleRow = 1;
constexpr int HeadingRow = 2;  // with a place: over the times
constexpr int FirstHolyDayRow = 3;
constexpr int FootnoteRow = 12;
constexpr int ReturnHintColumn = 50;  // ends in the last column inside the frame
constexpr std::string_view ReturnHint = "<ESC> to return";

// With a place, the title names it, the empty row under the title heads
// the times, and each line ends with the time its day begins.
void WriteTimedLines(screen::Services& services, std::int16_t year, const HolyDaySchedule& schedule,
                     const place::SunsetClock& sunsets) {
  const place::YearTimes times = place::TimesOfYear(sunsets, year, schedule);
  services.WriteAt(TimedTitleLine(year, sunsets.PlaceOf().name), TitleRow, ResultsColumn,
                   ResultsAttribute);
  services.WriteAt(BeginsHeadingLine(times), HeadingRow, ResultsColumn, ResultsAttribute);
  for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
    const auto day = static_cast<calendar::HolyDay>(index);
    services.WriteAt(TimedHolyDayLine(day, schedule[day], times[index].begins),
                     FirstHolyDayRow + static_cast<int>(index), ResultsColumn, ResultsAttribute);
  }
}

void WriteResults(screen::Services& services, std::int16_t year, const HolyDaySchedule& schedule,
                  const place::SunsetClock* sunsets) {
  if (sunsets != nullptr) {
    WriteTimedLines(services, year, schedule, *sunsets);
  } else {
    services.WriteAt(TitleLine(year), TitleRow, ResultsColumn, ResultsAttribute);
    for (std::size_t index = 0; index < calendar::HolyDayCount; ++index) {
      const auto day = static_cast<calendar::HolyDay>(index);
      services.WriteAt(HolyDayLine(day, schedule[day]), FirstHolyDayRow + static_cast<int>(index),
                       ResultsColumn, ResultsAttribute);
    }
  }
  services.WriteAt(Footnote, FootnoteRow, ResultsColumn, ResultsAttribute);
  services.WriteHint(ReturnHint, FootnoteRow, ReturnHintColumn, ResultsAttribute);
}

// Shows the results until Esc; any other key writes the same results again.
void ShowResults(ReportContext& context, std::int16_t year, const HolyDaySchedule& schedule) {
  auto& services = context.services;
  services.HideCursor();
  do {
    services.PopUpWindow(context.windows.holyDays);  // no change once it is shown
    WriteResults(services, year, schedule, context.sunsets);
  } while (services.ReadKeyChar() != screen::keys::Esc);
  context.windows.holyDays = services.PopDownWindow();
}

}  // namespace

void DefineHolyDaysWindows(ReportContext& context) {
  auto& services = context.services;
  services.DefineWindow(context.windows.selectYear, SelectYearWindow);
  services.DefineWindow(context.windows.holyDays, HolyDaysWindow);
}

void FindHolyDays(ReportContext& context) {
  auto& services = context.services;
  // Offered in every pass as the last one took it.
  YearAndEra offered{DefaultYear, std::string(DefaultEra)};
  for (;;) {  // one pass per year asked for
    services.ShowBlockCursor();
    services.PopUpWindow(context.windows.selectYear);  // no change once it is shown
    context.fields.ForceUpperCase = true;
    WriteWindowTexts(services, SelectYearTexts, DialogTextColumn, DialogTextAttribute);
    const auto taken = AskYearAndEra(services, context.fields, SelectYearPrompt, offered);
    if (!taken) break;
    offered = *taken;
    // The prompt takes only years that have Holy Days.
    ShowResults(context, taken->Year(), calendar::ComputeHolyDaySchedule(taken->Year()).value());
  }
  context.windows.selectYear = services.PopDownWindow();
}

}  // namespace luntar::reports
