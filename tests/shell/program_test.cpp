// The whole program on the headless terminal: start-up, the command table,
// the command loop and shut-down.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "reports/holy_days_screen.h"
#include "reports/printed_listing.h"
#include "screen/terminal.h"
#include "shell/info/info_screens.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using screen::CursorShape;

// The width counts bytes, so the text must be plain ASCII: frame characters take several bytes
// each and are added outside the call. "Selections..." gets 67 blanks after its 13 characters; a
// text longer than the width is cut.
std::string Padded(std::string_view text, std::size_t width = 80) {
  std::string row(text);
  row.resize(width, ' ');
  return row;
}

class ProgramTest : public ProgramFixture {};

TEST_F(ProgramTest, StartsOnTheMenuBarOverTheTitle) {
  EXPECT_EQ(RunProgramOn(""), std::nullopt) << "waiting in the menu";
  EXPECT_EQ(Row(1),
            "┌───────────────────────────────────Luntar 1───────────────────────────────────┐");
  EXPECT_EQ(Row(2),
            "│Options         Help            About Luntar 1        Curiosity Shop      Quit│");
  EXPECT_EQ(Row(3),
            "└──────────────────────────────────────────────────────────────────────────────┘");
  // Runs are a hex attribute and a length, from left to right: 36 + 8 + 36 = 80, which puts the
  // title "Luntar 1" on columns 37 to 44.
  EXPECT_EQ(Attributes(1), "0F*36 4B*8 0F*36");
  // A run of one cell has no length. The highlighted Options takes 1E on columns 2 to 8; the
  // single 0B cells on columns 18, 34, 56 and 76 are the first letters of the other four items.
  EXPECT_EQ(Attributes(2), "0F 1E*7 5E*9 0B 5E*15 0B 5E*21 0B 5E*19 0B 5E*3 0F");
  EXPECT_EQ(Row(25), Padded("Selections..."));
  EXPECT_EQ(Attributes(25), "1E*80");
  // The title stays as the backdrop: its frame, on the blue screen.
  EXPECT_EQ(Row(10, 1, 1), "│");
  EXPECT_EQ(Row(24, 1, 1), "╘");
  // The mask 0x70 keeps the background bits, and 0x10 is blue, whatever the foreground is.
  EXPECT_EQ(Screen().At(10, 40).attribute & 0x70, 0x10);
  EXPECT_EQ(terminal.LastCursor().shape, CursorShape::Hidden);
  EXPECT_GT(terminal.ClockMilliseconds(), 0) << "the title was animated";
}

TEST_F(ProgramTest, CtrlCDoesNotStopTheProgram) {
  EXPECT_EQ(RunProgramOn("{CtrlC}"), std::nullopt);
  // A terminated program would leave a blank screen, so equality with the untouched menu also
  // shows that it is still running.
  EXPECT_EQ(Screen(), ScreenAfter(""));
  EXPECT_FALSE(program.quitRequested);
}

// --- shut-down --------------------------------------------------------------

class TerminateTest : public ProgramTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TerminateTest, EndsWithABlankBlackScreenTheUnderlineCursorAndStatus0) {
  EXPECT_EQ(RunProgramOn(GetParam()), 0);
  for (int row = 1; row <= screen::ScreenRows; ++row) {
    for (int column = 1; column <= screen::ScreenColumns; ++column) {
      const screen::Cell& cell = Screen().At(row, column);
      ASSERT_EQ(cell.character, ' ') << row << "," << column;
      // Just the background has to be black; the foreground of a blank cell cannot be seen and is
      // left open.
      ASSERT_EQ(cell.attribute & 0x70, 0) << row << "," << column;
    }
  }
  EXPECT_EQ(terminal.LastCursor().shape, CursorShape::Line);
  // Each script ends in an "x" after the key that terminates, and that one key must still be in
  // the queue.
  EXPECT_EQ(terminal.PendingKeys(), 1U) << "nothing is read after Terminate Job";
}

// The ways are letters in either case, arrows, and End for the last item. The longer scripts first
// go into the year dialog and back out with two Escs, or press Ctrl-C and Esc on the bar, to show
// that neither spoils the way out.
INSTANTIATE_TEST_SUITE_P(Ways, TerminateTest,
                         ::testing::Values("qtx", "QTx", "q{Down}{Enter}x",
                                           "{End}{Enter}{End}{Enter}x",
                                           "{Enter}{Enter}{Esc}{Esc}qtx", "{CtrlC}{Esc}qtx"));

TEST_F(ProgramTest, ResumeJobRunsNothingAndLeavesItsBoxOpen) {
  EXPECT_EQ(RunProgramOn("q{Enter}"), std::nullopt);
  EXPECT_EQ(Screen(), ScreenAfter("q"));
  // If Enter closed the box, the next one would open it again, so one Enter and three are both
  // compared with the open box.
  EXPECT_EQ(Screen(), ScreenAfter("q{Enter}{Enter}{Enter}"));
  // Closing the box leaves the bar with Quit highlighted, just where End puts the highlight.
  EXPECT_EQ(ScreenAfter("q{Enter}{Esc}"), ScreenAfter("{End}")) << "Esc then closes the box";
}

TEST_F(ProgramTest, EscOnTheTopBarRunsNothing) {
  // "Help" has a command; Esc must not run it.
  EXPECT_EQ(ScreenAfter("{Right}{Esc}"), ScreenAfter("{Right}"));
  // Two Escs on the bar must not end the program either: ScreenAfter drops the exit status, but
  // the blank screen of an ended program would differ from the menu.
  EXPECT_EQ(ScreenAfter("{Esc}{Esc}"), ScreenAfter(""));
}

// --- the command loop keeps the menu's place --------------------------------

struct PlaceCase {
  const char* name;
  // Runs a command and leaves it again.
  std::string_view keys;
  // Reaches the same place in the menu without running the command.
  std::string_view sameAs;
};

class MenuPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// Both scripts run in fresh programs, and the whole screens are compared, so an open box, the
// highlight and the help row all count.
TEST_P(MenuPlaceTest, TheMenuIsAsTheCommandFoundIt) {
  EXPECT_EQ(ScreenAfter(GetParam().keys), ScreenAfter(GetParam().sameAs));
}

// In AfterTheResults the first two Enters open the Options box and run Execute, the next two
// accept the year and the era, and the two Escs leave the results and then the year dialog. A
// command chosen by letter also moves the highlight, so the place to compare after "p" is
// "{Enter}{Down}" and not "{Enter}".
INSTANTIATE_TEST_SUITE_P(
    Commands, MenuPlaceTest,
    ::testing::Values(
        PlaceCase{"EscAtTheYearPrompt", "{Enter}{Enter}{Esc}", "{Enter}"},
        PlaceCase{"AfterTheResults", "{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}", "{Enter}"},
        PlaceCase{"TheNextKeyMovesOnFromThere", "{Enter}{Enter}{Esc}{Down}", "{Enter}{Down}"},
        PlaceCase{"AfterPrinting", "{Enter}p{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}",
                  "{Enter}{Down}"},
        PlaceCase{"KeysOtherThanEscAfterPrintingAreDropped",
                  "{Enter}p{Enter}{Enter}{Enter}{Enter}{Enter}x{Esc}", "{Enter}{Down}"},
        PlaceCase{"NoAtThePrintQuestion", "{Enter}p{Enter}{Enter}{Enter}{Enter}n", "{Enter}{Down}"},
        PlaceCase{"AfterAnInformationScreen", "{Right}{Enter}{Esc}", "{Right}"},
        PlaceCase{"AfterAFestivalScreen", "cdp{Esc}", "cd{Down}"}),
    test_support::CaseName{});

// --- the command table ------------------------------------------------------

struct CommandCase {
  const char* name;
  std::string_view place;  // keys that highlight the item
  // Takes the whole Program because the reports need its reports member and the information
  // screens its services.
  std::function<void(shell::Program&)> command;
};

class CommandTableTest : public ::testing::TestWithParam<CommandCase> {};

// Enter on the item shows what the item's own command shows.
TEST_P(CommandTableTest, EnterRunsTheCommandOfTheItem) {
  const std::string place(GetParam().place);
  // The first run goes through the menu: Enter looks the command up in the table.
  const screen::CellBuffer chosen = ScreenAfter(place + "{Enter}");

  // The second run stops at the highlighted item, and the test then calls the expected command
  // itself on the same program.
  screen::HeadlessTerminal terminal;
  printer::MemoryPagePrinter printer;
  shell::Program program(terminal, printer);
  Script(terminal, place);
  // Running out of keys is the expected way out of the loop. It leaves the menu drawn with the
  // item highlighted, and the program object is still there for the direct call.
  try {
    shell::StartUp(program);
    shell::RunCommandLoop(program);
  } catch (const screen::InputExhausted&) {
  }
  // Kept as a copy, because the command draws over this screen next.
  const screen::CellBuffer menu = terminal.LastCells();
  // The command draws its window and then waits for a key, which ends it with the same exception.
  try {
    GetParam().command(program);
  } catch (const screen::InputExhausted&) {
  }
  // Without this check an item that does nothing would pass whenever its command drew nothing
  // either.
  EXPECT_NE(chosen, menu) << "the item opened something";
  EXPECT_EQ(chosen, terminal.LastCells()) << ScreenText(chosen);
}

// Makes a command out of a screen function that wants just the services. The function is a
// template argument, so each Info<...> is a plain function that fits CommandCase::command.
template <void (*Show)(screen::Services&)>
void Info(shell::Program& program) {
  Show(program.services);
}

// "c" opens the Curiosity Shop box and "cd" the holy days box under it, both with their first item
// highlighted. That box has eight items, so {End}{Up} is the seventh, Tabernacles, and five
// {Down}s reach the sixth, Atonement.
INSTANTIATE_TEST_SUITE_P(
    Items, CommandTableTest,
    ::testing::Values(
        CommandCase{"Execute", "{Enter}",
                    [](shell::Program& p) { reports::FindHolyDays(p.reports); }},
        CommandCase{"Print", "{Enter}{Down}",
                    [](shell::Program& p) { reports::PrintHolyDays(p.reports); }},
        CommandCase{"Miscellaneous", "{Enter}{End}", Info<shell::ShowMiscellaneous>},
        CommandCase{"Help", "{Right}", Info<shell::ShowHowToUse>},
        CommandCase{"About", "{Right}{Right}", Info<shell::ShowAbout>},
        CommandCase{"Molad", "c", Info<shell::ShowMolad>},
        CommandCase{"HebrewCalendar", "c{Down}", Info<shell::ShowHebrewCalendarPage1>},
        CommandCase{"Overview", "cd", Info<shell::ShowOverviewPage1>},
        CommandCase{"Passover", "cd{Down}", Info<shell::ShowPassover>},
        CommandCase{"UnleavenedBread", "cd{Down}{Down}", Info<shell::ShowUnleavenedBread>},
        CommandCase{"Pentecost", "cd{Down}{Down}{Down}", Info<shell::ShowPentecost>},
        CommandCase{"Trumpets", "cd{Down}{Down}{Down}{Down}", Info<shell::ShowTrumpets>},
        CommandCase{"Atonement", "cd{Down}{Down}{Down}{Down}{Down}", Info<shell::ShowAtonement>},
        CommandCase{"Tabernacles", "cd{End}{Up}", Info<shell::ShowTabernacles>},
        CommandCase{"LastGreatDay", "cd{End}", Info<shell::ShowLastGreatDay>}),
    test_support::CaseName{});

// --- select letters ---------------------------------------------------------

struct LetterCase {
  const char* name;
  std::string_view letters;
  std::string_view arrows;  // the same choice made with the arrows and Enter
};

class SelectLetterTest : public ::testing::TestWithParam<LetterCase> {};

TEST_P(SelectLetterTest, ALetterChoosesItsItemAtOnce) {
  const std::string_view letters = GetParam().letters;
  const screen::CellBuffer chosen = ScreenAfter(letters);
  // The script without its last letter shows the screen before the choice, "cd" for "cdp" and the
  // bare menu for "h". The last letter has to change it without an Enter.
  EXPECT_NE(chosen, ScreenAfter(letters.substr(0, letters.size() - 1)));
  EXPECT_EQ(chosen, ScreenAfter(GetParam().arrows)) << ScreenText(chosen);
}

// The letter need not be the item's initial: Pentecost answers to 5 and Tabernacles to F. Capitals
// and small letters are mixed on purpose, since both must work.
INSTANTIATE_TEST_SUITE_P(
    Letters, SelectLetterTest,
    ::testing::Values(LetterCase{"Execute", "oe", "{Enter}{Enter}"},
                      LetterCase{"ExecuteInCapitals", "OE", "{Enter}{Enter}"},
                      LetterCase{"Print", "op", "{Enter}{Down}{Enter}"},
                      LetterCase{"Miscellaneous", "oM", "{Enter}{End}{Enter}"},
                      LetterCase{"Help", "h", "{Right}{Enter}"},
                      LetterCase{"About", "A", "{Right}{Right}{Enter}"},
                      LetterCase{"Molad", "cm", "c{Enter}"},
                      LetterCase{"HebrewCalendar", "cC", "c{Down}{Enter}"},
                      LetterCase{"Overview", "cdo", "cd{Enter}"},
                      LetterCase{"Passover", "cdp", "cd{Down}{Enter}"},
                      LetterCase{"PassoverInCapitals", "CDP", "cd{Down}{Enter}"},
                      LetterCase{"UnleavenedBread", "cdu", "cd{Down}{Down}{Enter}"},
                      LetterCase{"PentecostByItsFive", "cd5", "cd{Down}{Down}{Down}{Enter}"},
                      LetterCase{"Trumpets", "cdt", "cd{Down}{Down}{Down}{Down}{Enter}"},
                      LetterCase{"Atonement", "cda", "cd{End}{Up}{Up}{Enter}"},
                      LetterCase{"Tabernacles", "cdF", "cd{End}{Up}{Enter}"},
                      LetterCase{"LastGreatDay", "cdl", "cd{End}{Enter}"},
                      LetterCase{"QuitBox", "q", "{End}{Enter}"}),
    test_support::CaseName{});

// --- the reports inside the program -----------------------------------------

TEST_F(ProgramTest, ExecuteShowsAd1989) {
  // The two Enters accept the year and the era that the dialog offers, 1989 and AD.
  EXPECT_EQ(RunProgramOn("oe{Enter}{Enter}"), std::nullopt);
  // Columns 5 to 70 are 66 cells: the two sides of the frame and 64 between them.
  EXPECT_EQ(Row(9, 5, 70), "│" + Padded(" Holy Days for 1989  AD  ", 64) + "│");
  EXPECT_EQ(Row(11, 5, 70),
            "│" + Padded(" Passover.....................- Wednesday  April     19  *", 64) + "│");
  EXPECT_EQ(Row(17, 5, 70),
            "│" + Padded(" Feast of Tabernacles.........- Sabbath    October   14 ", 64) + "│");
}

TEST_F(ProgramTest, ExecuteShowsABcYear) {
  // The typed digits replace the offered 1989, and "b" turns the era into BC.
  EXPECT_EQ(RunProgramOn("oe3761{Enter}b{Enter}"), std::nullopt);
  EXPECT_EQ(Row(9, 5, 70), "│" + Padded(" Holy Days for 3761  BC  ", 64) + "│");
  EXPECT_EQ(Row(11, 5, 70),
            "│" + Padded(" Passover.....................- Friday     April     26  *", 64) + "│");
}

TEST_F(ProgramTest, TheYearDialogKeepsTheFirstFrameSetAndCastsAShadow) {
  EXPECT_EQ(RunProgramOn("oe"), std::nullopt);
  // Defined before the menu was drawn: the double-lined frame of the start.
  EXPECT_EQ(Row(5, 1, 40), "╒═════════════Select Year══════════════╕");
  // The box covers columns 1 to 40 and rows 5 to 10. Its shadow is two columns wide on the right,
  // 41 and 42, and one row high below, where it starts two columns in: 3 to 42 is 40 cells.
  EXPECT_EQ(Attributes(6, 41, 42), "01*2");
  EXPECT_EQ(Attributes(10, 41, 42), "01*2");
  EXPECT_EQ(Attributes(11, 3, 42), "01*40");
}

TEST_F(ProgramTest, TheYearDialogRefusesYearZero) {
  EXPECT_EQ(RunProgramOn("oe0{Enter}{Enter}"), std::nullopt);
  EXPECT_EQ(terminal.Bells(), 1U);
  EXPECT_EQ(Row(8, 1, 40), "│" + Padded(" No year 0: AD 1 follows 1 BC", 38) + "│");
  // The cursor is back on the year's row, so the user can correct the entry at once.
  EXPECT_EQ(terminal.LastCursor().row, 6);
}

TEST_F(ProgramTest, ThePrintDialogTakesTheMenusFrameAndShadow) {
  EXPECT_EQ(RunProgramOn("op"), std::nullopt);
  EXPECT_EQ(Row(8, 20, 75), "┌─────────────────────Print Option─────────────────────┐");
  EXPECT_EQ(Attributes(9, 76, 77), "01*2");
  EXPECT_EQ(terminal.LastCursor().shape, CursorShape::Line);
}

TEST_F(ProgramTest, PrintWritesTheListingToThePrinter) {
  // Four Enters accept the fields of the dialog, and the fifth takes the default [Y] of the print
  // question.
  EXPECT_EQ(RunProgramOn("op{Enter}{Enter}{Enter}{Enter}{Enter}"), std::nullopt);
  EXPECT_EQ(printer.LinesWritten(), 14U);
  // The bytes are checked as the device receives them, with a carriage return and line feed after
  // the line's trailing blanks.
  EXPECT_NE(printer.Bytes().find("Holy Days for 31  AD  \r\n"), std::string::npos);
}

TEST_F(ProgramTest, ThePrintDialogRefusesYearsBeforeTheFirst) {
  // 3762 BC is one year before the first year with dates. The refusal comes once the era is
  // entered, since the same number is a valid AD year as far as the digits go.
  EXPECT_EQ(RunProgramOn("op3762{Enter}b{Enter}"), std::nullopt);
  EXPECT_EQ(terminal.Bells(), 1U);
  EXPECT_EQ(Row(18, 20, 75), "│" + Padded(" The dates begin at 3761 BC", 54) + "│");
  EXPECT_EQ(terminal.LastCursor().row, 11);
  EXPECT_TRUE(printer.Bytes().empty());
}

TEST_F(ProgramTest, AfterPrintingTheHelpRowSaysSoOverTheMenu) {
  const screen::CellBuffer menu = ScreenAfter("{Enter}{Down}");
  // The closing "x" is not Esc, so it is dropped and the message stays on the screen.
  EXPECT_EQ(RunProgramOn("op{Enter}{Enter}{Enter}{Enter}{Enter}x"), std::nullopt);
  // Row 25 is left out because it holds the message instead of the item's help text.
  for (int row = 1; row < 25; ++row) {
    EXPECT_EQ(Row(row), RowText(menu, row)) << "row " << row;
  }
  EXPECT_EQ(Row(25), Padded("Printed 1 page to 'memory'"));
  EXPECT_EQ(Attributes(25), RowAttributeRuns(menu, 25)) << "in the help row's colours";
}

TEST_F(ProgramTest, AFailedPrintIsShownAndTheProgramGoesOn) {
  // With 0 the fault comes before anything is printed.
  printer.FailAfter(0, printer::printer_errors::DeviceWriteFault);
  EXPECT_EQ(RunProgramOn("op{Enter}{Enter}{Enter}{Enter}{Enter}"), std::nullopt);
  // Over the menu, in the menu's frame set.
  EXPECT_EQ(Row(6, 13, 68), "┌───────────────────Printing Failed────────────────────┐");
  EXPECT_EQ(Row(25), Padded("Get a listing of the Holy Days", 80));
}

TEST_F(ProgramTest, EscAfterAFailedPrintIsBackAtTheMenuAsItWas) {
  // The fault occurs once, so a later print on the same printer can succeed.
  printer.FailOnceAfter(0, printer::printer_errors::DeviceWriteFault);
  // The screen when the print dialog was left at its first field.
  const screen::CellBuffer menu = ScreenAfter("op{Esc}");
  EXPECT_EQ(RunProgramOn("op{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}"), std::nullopt);
  EXPECT_EQ(Screen(), menu);
  EXPECT_EQ(printer.LinesWritten(), 0U);
}

TEST_F(ProgramTest, PrintWorksAgainAfterAFailedOne) {
  printer.FailOnceAfter(0, printer::printer_errors::DeviceWriteFault);
  // Esc closes the failure window with the Options box still open, so "p" alone starts the second
  // print. After it one Esc ends the wait and another closes the box, which leaves "qt" to
  // terminate.
  EXPECT_EQ(RunProgramOn("op{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}"
                         "p{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{Esc}qt"),
            shell::NormalExit);
  // 14 lines are one whole listing: the failed attempt added nothing.
  EXPECT_EQ(printer.LinesWritten(), 14U);
  // An empty queue shows that each key was used where the script meant it, with none left over or
  // swallowed early.
  EXPECT_EQ(terminal.PendingKeys(), 0U);
}

}  // namespace
}  // namespace luntar::test_support
