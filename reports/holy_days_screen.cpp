#include "reports/holy_days_screen.h"

#include <array>
#include <optional>
#include <string>

#include "calendar/pipeline.h"
#include "reports/begin_times.h"
#include "reports/report_dialog.h"
#include "reports/report_line.h"

namespace luntar::reports {

namespace {

using calendar::HolyDaySchedule;
using screen::Attribute;

// Both windows are framed and cleared whenever they are shown.
constexpr bool Framed = true;
constexpr bool ClearOnShow = true;
constexpr bool KeepContents = false;

// "Select Year": screen columns 1-40, rows 5-10; inside 38 x 4.
constexpr int SelectYearLeft = 1, SelectYearTop = 5, SelectYearRight = 40, SelectYearBottom = 10;
constexpr Attribute SelectYearWindowAttribute = 0x11;  // blue on blue
constexpr Attribute SelectYearFrameAttribute = 0x5F;   // white on magenta
constexpr Attribute SelectYearHeaderAttribute = 0x4E;  // yellow on red
constexpr std::string_view SelectYearHeader = "Select Year";

// "Holy Days for Year Selected": screen columns 5-70, rows 8-21; inside 64 x 12.
constexpr int HolyDaysLeft = 5, HolyDaysTop = 8, HolyDaysRight = 70, HolyDaysBottom = 21;
constexpr Attribute HolyDaysWindowAttribute = 0x44;  // red on red
constexpr Attribute HolyDaysFrameAttribute = 0x54;   // red on magenta
constexpr Attribute HolyDaysHeaderAttribute = 0x1A;  // light green on blue
constexpr std::string_view HolyDaysHeader = "Holy Days for Year Selected";

// The dialog's texts, all at column 2 of the window.
constexpr Attribute DialogTextAttribute = 0x1E;  // yellow on blue
constexpr int DialogTextColumn = 2;
constexpr std::array<WindowText, 3> SelectYearTexts = {{
    {1, "Enter Year to Calculate:"},
    {2, "(A)D or (B)C           :"},
    {4, "<ESC> to return"},
}};
// The empty row of the dialog, where a refused year is explained.
constexpr MessageRow RefusalRow = {3, SelectYearRight - SelectYearLeft - 1,
                                   SelectYearWindowAttribute, DialogTextColumn,
                                   DialogTextAttribute};

// The fields sit just after their prompts (screen positions).
constexpr int YearFieldRow = 6, EraFieldRow = 7, FieldColumn = 27;
constexpr int YearFieldWidth = 4;
constexpr int EraFieldLength = 1;
constexpr Attribute FieldPromptAttribute = 0x14;
constexpr Attribute FieldAttribute = 0x1E;
constexpr std::int16_t NoBound = 0;  // low = high = 0: every 16-bit number

constexpr std::int16_t DefaultYear = 1989;

// The results, all in white on red.
constexpr Attribute ResultsAttribute = 0x4F;
constexpr int ResultsColumn = 2;
constexpr int TitleRow = 1;
constexpr int HeadingRow = 2;  // with a place: over the times
constexpr int FirstHolyDayRow = 3;
constexpr int FootnoteRow = 12;
constexpr int ReturnHintColumn = 50;  // ends in the last column inside the frame
constexpr std::string_view ReturnHint = "<ESC> to return";

constexpr std::string_view NoSchedule = "No Holy Days for this year";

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
  services.DefineWindow(context.windows.selectYear, SelectYearLeft, SelectYearTop, SelectYearRight,
                        SelectYearBottom, Framed, ClearOnShow, KeepContents,
                        SelectYearWindowAttribute, SelectYearFrameAttribute,
                        SelectYearHeaderAttribute, SelectYearHeader);
  services.DefineWindow(context.windows.holyDays, HolyDaysLeft, HolyDaysTop, HolyDaysRight,
                        HolyDaysBottom, Framed, ClearOnShow, KeepContents, HolyDaysWindowAttribute,
                        HolyDaysFrameAttribute, HolyDaysHeaderAttribute, HolyDaysHeader);
}

void FindHolyDays(ReportContext& context) {
  auto& services = context.services;
  auto& fields = context.fields;
  std::int16_t enteredYear = DefaultYear;  // as typed; the era gives its sign
  std::string eraLetter(DefaultEra);
  bool escaped = false;

  for (;;) {  // one pass per year asked for
    services.ShowBlockCursor();
    services.PopUpWindow(context.windows.selectYear);  // no change once it is shown
    fields.ForceUpperCase = true;
    WriteWindowTexts(services, SelectYearTexts, DialogTextColumn, DialogTextAttribute);

    std::int16_t queryYear = 0;
    std::optional<HolyDaySchedule> schedule;
    while (!schedule) {  // until a year with Holy Days is given
      fields.EditNumberField("", YearFieldRow, FieldColumn, YearFieldWidth, FieldPromptAttribute,
                             FieldAttribute, NoBound, NoBound, escaped, enteredYear);
      if (escaped) break;
      fields.EditTextField("", EraFieldRow, FieldColumn, EraFieldLength, FieldPromptAttribute,
                           FieldAttribute, ControlCharacterAttribute, escaped, eraLetter);
      if (escaped) break;
      if (eraLetter.empty()) eraLetter = DefaultEra;

      queryYear = SignedYear(enteredYear, eraLetter);
      std::string refusal = RefusedYearMessage(queryYear);
      if (refusal.empty()) {
        schedule = calendar::ComputeHolyDaySchedule(queryYear);
        if (!schedule) refusal = NoSchedule;
      }
      if (!schedule) {
        services.Beep();
        ShowMessage(services, RefusalRow, refusal);
      }
    }
    if (escaped) break;

    ShowMessage(services, RefusalRow, {});
    ShowResults(context, queryYear, *schedule);
  }
  context.windows.selectYear = services.PopDownWindow();
}

}  // namespace luntar::reports
