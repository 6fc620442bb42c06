#include "reports/printed_listing.h"

#include <array>
#include <string>

#include "calendar/pipeline.h"
#include "reports/report_dialog.h"
#include "reports/report_line.h"

namespace luntar::reports {

namespace {

using screen::Attribute;
using namespace screen::colours;

// "Print Option": inside 54 x 13; framed, cleared when first shown, and
// keeps its contents.
constexpr screen::WindowSpec PrintOptionWindow{.left = 20,
                                               .top = 8,
                                               .right = 75,
                                               .bottom = 22,
                                               .framed = true,
                                               .clearOnShow = true,
                                               .keepContents = true,
                                               .windowAttribute = Colours(LightGrey, LightGrey),
                                               .frameAttribute = Colours(LightGrey, Magenta),
                                               .headerAttribute = Colours(LightRed, LightGrey),
                                               .header = "Print Option"};
constexpr int InsideWidth = PrintOptionWindow.right - PrintOptionWindow.left - 1;

constexpr Attribute TextAttribute = Colours(DarkGrey, LightGrey);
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
constexpr Attribute ReminderAttribute = Blinking(Colours(DarkGrey, LightGrey));
// An empty row of the dialog, where a refused year is explained.
constexpr MessageRow RefusalRow = {10, InsideWidth, PrintOptionWindow.windowAttribute, TextColumn,
                                   TextAttribute};

struct YearFields {
  screen::FieldSpec year;
  screen::FieldSpec era;
};
// The year just after its prompt, the era four cells after its own.
constexpr YearFields YearFieldsAt(int yearRow) {
  constexpr Attribute PromptAttribute = Colours(Black, LightGrey);
  constexpr Attribute FieldAttribute = Colours(LightRed, LightGrey);
  return {.year = {.row = yearRow,
                   .column = 47,
                   .length = 4,
                   .promptAttribute = PromptAttribute,
                   .fieldAttribute = FieldAttribute},
          .era = {.row = yearRow + 1,
                  .column = 44,
                  .length = 1,
                  .promptAttribute = PromptAttribute,
                  .fieldAttribute = FieldAttribute,
                  .controlAttribute = ControlCharacterAttribute}};
}
constexpr YearFields FirstYearFields = YearFieldsAt(11);
constexpr YearFields LastYearFields = YearFieldsAt(14);
// The numbers the year fields take; four characters reach down to -999 only.
// The fields themselves take any number, and the dialog refuses those beyond
// these bounds, so that it can say why, as it does for the other refused years.
constexpr std::int16_t LowestYear = -4015, HighestYear = 4015;
constexpr std::string_view AboveHighestYear = "The listing ends at AD 4015";
constexpr std::string_view BelowLowestYear = "The listing begins at 4015 BC";

constexpr std::string_view ReadyQuestion = "Ready to print?";
constexpr int QuestionRow = 19, QuestionColumn = 22;
constexpr Attribute QuestionAttribute = Colours(Black, LightGrey);
constexpr char DefaultAnswer = 'Y';

constexpr std::int16_t DefaultYear = 31;

// Edits a year and its era until they give a year with Holy Days. Leaves the
// signed year (negative for BC) in `year`; false after Esc.
bool EditYearAndEra(ReportContext& context, const YearFields& at, std::int16_t& year,
                    std::string& eraLetter) {
  // The field offers a refused year again as it was typed.
  const auto refuse = [&services = context.services](std::string_view why) {
    services.Beep();
    ShowMessage(services, RefusalRow, why);
  };
  for (;;) {
    const auto typedYear = context.fields.EditNumber(at.year, year);
    if (!typedYear) return false;
    year = *typedYear;
    if (year > HighestYear || year < LowestYear) {
      refuse(year > HighestYear ? AboveHighestYear : BelowLowestYear);
      continue;
    }
    const auto typedEra = context.fields.EditText(at.era, eraLetter);
    if (!typedEra) return false;
    eraLetter = *typedEra;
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
  services.DefineWindow(context.windows.printOption, PrintOptionWindow);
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
  PrintListing(context.printer, firstYear, lastYear);
  closeWindow();
  WaitForEsc(services);
}

}  // namespace luntar::reports
