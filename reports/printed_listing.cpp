#include "reports/printed_listing.h"

#include <array>
#include <string>

#include "calendar/pipeline.h"
#include "reports/report_dialog.h"
#include "reports/report_line.h"

namespace luntar::reports {

namespace {

using screen::Attribute;

// The window is framed, cleared when first shown and keeps its contents.
constexpr bool Framed = true;
constexpr bool ClearOnShow = true;
constexpr bool KeepContents = true;

// "Print Option": screen columns 20-75, rows 8-22; inside 54 x 13.
constexpr int WindowLeft = 20, WindowTop = 8, WindowRight = 75, WindowBottom = 22;
constexpr int InsideWidth = WindowRight - WindowLeft - 1;
constexpr Attribute WindowAttribute = 0x77;
constexpr Attribute FrameAttribute = 0x57;
constexpr Attribute HeaderAttribute = 0x7C;
constexpr std::string_view Header = "Print Option";

constexpr Attribute TextAttribute = 0x78;
constexpr int TextColumn = 2;
constexpr std::array<WindowText, 6> DialogTexts = {{
    {1, "Enter beginning and ending years to print."},
    {3, "     First year to print:"},
    {4, "     (B)C or (A)D:"},
    {6, "     Last year to print: "},
    {7, "     (B)C or (A)D:"},
    {13, "<ESC> to return. "},
}};
// Written only once the four fields are done.
constexpr WindowText AlignReminder = {9, "Align printer to top of form. "};
constexpr Attribute ReminderAttribute = 0xF8;  // blinking dark grey on light grey
// An empty row of the dialog, where a refused year is explained.
constexpr MessageRow RefusalRow = {10, InsideWidth, WindowAttribute, TextColumn, TextAttribute};

struct YearFields {
  int yearRow;
  int eraRow;
};
constexpr YearFields FirstYearFields = {11, 12};
constexpr YearFields LastYearFields = {14, 15};
constexpr int YearFieldColumn = 47;
constexpr int EraFieldColumn = 44;
constexpr int YearFieldWidth = 4;
constexpr int EraFieldLength = 1;
constexpr Attribute FieldPromptAttribute = 0x70;
constexpr Attribute FieldAttribute = 0x7C;
// The numbers the year fields take; four characters reach down to -999 only.
// The fields themselves take any number, and the dialog refuses those beyond
// these bounds, so that it can say why, as it does for the other refused years.
constexpr std::int16_t LowestYear = -4015, HighestYear = 4015;
constexpr std::int16_t NoBound = 0;  // low = high = 0: every 16-bit number
constexpr std::string_view AboveHighestYear = "The listing ends at AD 4015";
constexpr std::string_view BelowLowestYear = "The listing begins at 4015 BC";

constexpr std::string_view ReadyQuestion = "Ready to print?";
constexpr int QuestionRow = 19, QuestionColumn = 22;
constexpr Attribute QuestionAttribute = 0x70;
constexpr char DefaultAnswer = 'Y';

constexpr std::int16_t DefaultYear = 31;

// Edits a year and its era until they give a year with Holy Days. Leaves the
// signed year (negative for BC) in `year`; false after Esc.
bool EditYearAndEra(ReportContext& context, const YearFields& at, std::int16_t& year,
                    std::string& eraLetter) {
  bool escaped = false;
  // The field offers a refused year again as it was typed.
  const auto refuse = [&services = context.services](std::string_view why) {
    services.Beep();
    ShowMessage(services, RefusalRow, why);
  };
  for (;;) {
    context.fields.EditNumberField("", at.yearRow, YearFieldColumn, YearFieldWidth,
                                   FieldPromptAttribute, FieldAttribute, NoBound, NoBound, escaped,
                                   year);
    if (escaped) return false;
    if (year > HighestYear || year < LowestYear) {
      refuse(year > HighestYear ? AboveHighestYear : BelowLowestYear);
      continue;
    }
    context.fields.EditTextField("", at.eraRow, EraFieldColumn, EraFieldLength,
                                 FieldPromptAttribute, FieldAttribute, ControlCharacterAttribute,
                                 escaped, eraLetter);
    if (escaped) return false;
    // An empty era is not set back to A here: it means AD, and is offered again.
    const std::int16_t signedYear = SignedYear(year, eraLetter);
    const std::string refusal = RefusedYearMessage(signedYear);
    if (refusal.empty()) {
      ShowMessage(context.services, RefusalRow, {});
      year = signedYear;
      return true;
    }
    refuse(refusal);
  }
}

void WaitForEsc(screen::Services& services) {
  while (services.ReadKeyChar() != screen::keys::Esc) {
  }
}

}  // namespace

void PrintHolyDays(ReportContext& context) {
  auto& services = context.services;
  services.ShowLineCursor();
  context.fields.ForceUpperCase = true;
  std::int16_t firstYear = DefaultYear;
  std::int16_t lastYear = DefaultYear;
  std::string eraLetter(DefaultEra);  // one letter serves both era fields

  // Defined after the cursor is set, so that it shows the underline cursor.
  services.DefineWindow(context.windows.printOption, WindowLeft, WindowTop, WindowRight,
                        WindowBottom, Framed, ClearOnShow, KeepContents, WindowAttribute,
                        FrameAttribute, HeaderAttribute, Header);
  services.PopUpWindow(context.windows.printOption);
  WriteWindowTexts(services, DialogTexts, TextColumn, TextAttribute);

  const auto closeWindow = [&] { context.windows.printOption = services.PopDownWindow(); };
  if (!EditYearAndEra(context, FirstYearFields, firstYear, eraLetter) ||
      !EditYearAndEra(context, LastYearFields, lastYear, eraLetter)) {
    closeWindow();
    return;
  }
  services.WriteAt(AlignReminder.text, AlignReminder.row, TextColumn, ReminderAttribute);
  if (!context.fields.AskYesNo(ReadyQuestion, QuestionRow, QuestionColumn, QuestionAttribute,
                               DefaultAnswer)) {
    closeWindow();
    return;
  }
  PrintListing(context.printer, firstYear, lastYear, context.sunsets);
  closeWindow();
  WaitForEsc(services);
}

}  // namespace luntar::reports
