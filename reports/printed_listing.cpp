#include "reports/printed_listing.h"

#include <array>
#include <string>
#include <utility>

#include "calendar/pipeline.h"
#include "reports/report_dialog.h"
#include "reports/text/report_line.h"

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

// The fields of one year: the year just after its prompt, the era four
// cells after its own; a refused year is explained in the empty row 10. An
// emptied era is not set back to A here: it means AD, and the last era
// field offers it again. The listing ends at AD 4015; its start needs no
// bound of its own, as no year before 3761 BC has Holy Days.
constexpr YearPrompt YearPromptAt(int yearRow) {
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
                  .controlAttribute = ControlCharacterAttribute},
          .refusalRow = {.row = 10,
                         .insideWidth = InsideWidth,
                         .windowAttribute = PrintOptionWindow.windowAttribute,
                         .column = TextColumn,
                         .textAttribute = TextAttribute},
          .resetEmptyEra = false,
          .limit = YearLimit{.lastYear = 4015, .beyond = "The listing ends at AD 4015"}};
}

constexpr std::string_view ReadyQuestion = "Ready to print?";
constexpr int QuestionRow = 19, QuestionColumn = 22;
constexpr Attribute QuestionAttribute = Colours(Black, LightGrey);
constexpr char DefaultAnswer = 'Y';

constexpr std::int16_t DefaultYear = 31;
constexpr int FirstYearRow = 11, LastYearRow = 14;

void WaitForEsc(screen::Services& services) {
  while (services.ReadKeyChar() != screen::keys::Esc) {
  }
}

}  // namespace

void PrintHolyDays(ReportContext& context) {
  auto& services = context.services;
  services.ShowLineCursor();
  context.fields.ForceUpperCase = true;
  // Defined after the cursor is set, so that it shows the underline cursor.
  services.DefineWindow(context.windows.printOption, PrintOptionWindow);
  services.PopUpWindow(context.windows.printOption);
  WriteWindowTexts(services, DialogTexts, TextColumn, TextAttribute);

  const auto closeWindow = [&] { context.windows.printOption = services.PopDownWindow(); };
  const auto ask = [&](int yearRow, YearAndEra offered) {
    return AskYearAndEra(services, context.fields, YearPromptAt(yearRow), std::move(offered));
  };
  const auto first = ask(FirstYearRow, {DefaultYear, std::string(DefaultEra)});
  // One era letter serves both fields: the last one offers the first one's.
  const auto last = first ? ask(LastYearRow, {DefaultYear, first->era}) : std::nullopt;
  if (!last) {
    closeWindow();
    return;
  }
  services.WriteAt(AlignReminder.text, AlignReminder.row, TextColumn, ReminderAttribute);
  if (!context.fields.AskYesNo(ReadyQuestion, QuestionRow, QuestionColumn, QuestionAttribute,
                               DefaultAnswer)) {
    closeWindow();
    return;
  }
  PrintListing(context.printer, first->Year(), last->Year(), context.sunsets);
  closeWindow();
  WaitForEsc(services);
}

}  // namespace luntar::reports
