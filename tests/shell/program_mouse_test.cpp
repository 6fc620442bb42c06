// The whole program under the mouse and F1, on the headless terminal: every
// click is worth the keys it stands for, so the program run with the click
// and the program run with those keys must end on the same screen, with the
// same listing printed and the same exit status.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "printer/page_printer.h"
#include "printer/testing/memory_printers.h"
#include "screen/testing/headless_terminal.h"
#include "shell/program.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

struct ProgramRun {
  screen::CellBuffer screen;
  std::string printed;
  std::optional<int> status;  // nullopt: still waiting when the keys ran out
  friend bool operator==(const ProgramRun&, const ProgramRun&) = default;
};

void PrintTo(const ProgramRun& run, std::ostream* out) {
  *out << "status " << (run.status ? std::to_string(*run.status) : "none") << ", "
       << run.printed.size() << " bytes printed\n"
       << ScreenText(run.screen);
}

ProgramRun RunOn(std::string_view keys) {
  screen::HeadlessTerminal terminal;
  printer::MemoryPagePrinter printer;
  Script(terminal, keys);
  ProgramRun run;
  try {
    run.status = shell::RunProgram(terminal, printer);
  } catch (const screen::InputExhausted&) {
  }
  run.screen = terminal.LastCells();
  run.printed = printer.EscpBytes();
  return run;
}

bool Shows(const ProgramRun& run, std::string_view text) {
  return ScreenText(run.screen).find(text) != std::string::npos;
}

struct MouseCase {
  const char* name;
  std::string_view withMouse;
  std::string_view withKeys;  // the keys the mouse events stand for
  std::string_view shows;     // a text on the screen they end on
};

void PrintTo(const MouseCase& c, std::ostream* out) { *out << c.name; }

class ProgramMouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(ProgramMouseTest, DoesWhatTheKeysDo) {
  const MouseCase& c = GetParam();
  const ProgramRun clicked = RunOn(c.withMouse);
  EXPECT_EQ(clicked, RunOn(c.withKeys));
  EXPECT_TRUE(Shows(clicked, c.shows)) << "no \"" << c.shows << "\" on\n"
                                       << ScreenText(clicked.screen);
}

// Screen places: the bar on row 2 (Options 2-8, Help 18-21, About 34-47,
// Curiosity Shop 56-69, Quit 76-79); the Options box rows 5-7; the year
// dialog's "<ESC> to return" on row 9, columns 3-17; the results' on row 20,
// columns 55-69; the print dialog's on row 21, columns 22-37 and its "[Y]"
// on row 19, columns 38-40; How to use's "<ESC> to return." on row 13,
// columns 7-22; the Hebrew calendar's "<PgDn>" and "<PgUp>" on row 21,
// columns 65-70; the overview's "<PgDn> for more. " on row 23, columns
// 57-72, and its "<PgUp>" on row 23, columns 67-72.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ProgramMouseTest,
    ::testing::Values(
        // the menu
        MouseCase{"BarItemOpensItsBox", "{Click 2,5}", "o", "Execute"},
        MouseCase{"BarItemWithoutBoxRunsItsCommand", "{Click 2,20}", "h", " Using Luntar 1 "},
        MouseCase{"BoxItemRunsItsCommand", "{Click 2,3}{Click 5,9}", "oe", "Select Year"},
        MouseCase{"ItemOfABoxUnderABox", "cd{Click 9,33}", "cdp", "About Passover"},
        MouseCase{"ItemOfTheBoxBelowTheInnermost", "cd{Click 5,45}", "cd{Esc}m", "About the Molad"},
        MouseCase{"OutsideTheBoxesClosesTheInnermost", "cd{Click 20,70}", "cd{Esc}", "Curiosity"},
        MouseCase{"ResumeJobIsEscInItsBox", "q{Click 5,65}", "q{Esc}", "End of Job Options"},
        MouseCase{"TerminateJobEndsTheProgram", "q{Click 6,65}", "qt", " "},
        MouseCase{"KeptDuringTheTitleAndReadByTheMenu", "{Click 2,35}", "a", "About Luntar 1"},
        // the year dialog and its results
        MouseCase{"HintLeavesTheYearDialog", "oe{Click 9,5}", "oe{Esc}", "Find the Holy Days"},
        MouseCase{"OutsideLeavesTheYearDialog", "oe{Click 20,60}", "oe{Esc}", "Find the Holy Days"},
        MouseCase{"OnTheMenuOnlyLeavesTheYearDialog", "oe{Click 2,20}", "oe{Esc}",
                  "Find the Holy Days"},
        MouseCase{"OnAFieldIsNotTyped", "oe{Click 6,28}1990{Enter}{Enter}", "oe1990{Enter}{Enter}",
                  "Holy Days for 1990  AD"},
        MouseCase{"ElsewhereInTheDialogDoesNothing", "oe{Click 7,10}{Enter}{Click 8,30}{Enter}",
                  "oe{Enter}{Enter}", "Holy Days for 1989  AD"},
        MouseCase{"HintLeavesTheResults", "oe{Enter}{Enter}{Click 20,60}", "oe{Enter}{Enter}{Esc}",
                  "Enter Year to Calculate:1989"},
        MouseCase{"OutsideLeavesTheResultsOnly", "oe{Enter}{Enter}{Click 6,3}",
                  "oe{Enter}{Enter}{Esc}", "Enter Year to Calculate:1989"},
        MouseCase{"OnAResultsLineDoesNothing", "oe{Enter}{Enter}{Click 12,20}", "oe{Enter}{Enter}",
                  "Holy Days for 1989  AD"},
        // the print dialog
        MouseCase{"HintLeavesThePrintDialog", "op{Click 21,25}", "op{Esc}", "Get a listing"},
        MouseCase{"OutsideLeavesThePrintDialog", "op{Click 3,3}", "op{Esc}", "Get a listing"},
        MouseCase{"DefaultAnswerPrints", "op{Enter}{Enter}{Enter}{Enter}{Click 19,39}",
                  "op{Enter}{Enter}{Enter}{Enter}y", "Get a listing"},
        MouseCase{"HintIsEscAndIgnoredAtTheQuestion", "op{Enter}{Enter}{Enter}{Enter}{Click 21,25}",
                  "op{Enter}{Enter}{Enter}{Enter}{Esc}", "Ready to print? [Y]"},
        MouseCase{"QuestionTextDoesNothing", "op{Enter}{Enter}{Enter}{Enter}{Click 19,25}",
                  "op{Enter}{Enter}{Enter}{Enter}", "Ready to print? [Y]"},
        MouseCase{"AnywhereEndsTheWaitAfterPrinting",
                  "op{Enter}{Enter}{Enter}{Enter}y{Click 12,40}{Down}",
                  "op{Enter}{Enter}{Enter}{Enter}y{Esc}{Down}", "Just one more thing"},
        // the information screens
        MouseCase{"HintLeavesAScreen", "h{Click 13,10}", "h{Esc}", "How to use Luntar 1"},
        MouseCase{"OutsideLeavesAScreenOnly", "h{Click 2,36}", "h{Esc}", "How to use Luntar 1"},
        MouseCase{"InsideAScreenDoesNothing", "h{Click 8,20}", "h", " Using Luntar 1 "},
        MouseCase{"PageHintTurnsThePage", "cc{Click 21,66}", "cc{PgDn}", "<PgUp>"},
        MouseCase{"PageHintTurnsBack", "cc{PgDn}{Click 21,70}", "cc{PgDn}{PgUp}", "<PgDn>"},
        MouseCase{"WheelDownTurnsThePage", "cc{WheelDown 12,40}", "cc{PgDn}", "<PgUp>"},
        MouseCase{"WheelUpTurnsBack", "cc{PgDn}{WheelUp 12,40}", "cc{PgDn}{PgUp}", "<PgDn>"},
        MouseCase{"WheelAgainstThePageKeyDoesNothing", "cc{WheelUp 12,40}", "cc{PgUp}", "<PgDn>"},
        MouseCase{"WheelOutsideAScreenDoesNothing", "cc{WheelDown 3,3}", "cc", "<PgDn>"},
        MouseCase{"WheelOnAOnePageScreenDoesNothing", "h{WheelDown 8,20}", "h", " Using Luntar 1 "},
        MouseCase{"OverviewMoreHint", "cdo{Click 23,60}", "cdo{PgDn}", "FESTIVAL"},
        MouseCase{"OverviewBackHint", "cdo{PgDn}{Click 23,68}", "cdo{PgDn}{PgUp}",
                  "<PgDn> for more."},
        MouseCase{"OverviewEscHint", "cdo{PgDn}{Click 23,8}", "cdo{PgDn}{Esc}",
                  "Annual Festivals"}),
    CaseName{});

// --- F1 ---------------------------------------------------------------------

class ProgramHelpKeyTest : public ::testing::TestWithParam<MouseCase> {};

// F1 is worth the keys that reach "How to use" from the same place, and
// Esc there brings back the menu exactly as F1 found it.
TEST_P(ProgramHelpKeyTest, OpensHowToUseFromTheMenu) {
  const MouseCase& c = GetParam();
  const std::string place(c.withMouse);
  const ProgramRun help = RunOn(place + "{F1}");
  EXPECT_TRUE(Shows(help, " Using Luntar 1 ")) << ScreenText(help.screen);
  EXPECT_EQ(RunOn(place + "{F1}{Esc}"), RunOn(place));
  EXPECT_EQ(RunOn(place + "{F1}{Esc}{Down}"), RunOn(place + "{Down}"));
  EXPECT_TRUE(Shows(RunOn(place), c.shows));
}

INSTANTIATE_TEST_SUITE_P(
    MenuPlaces, ProgramHelpKeyTest,
    ::testing::Values(MouseCase{"OnTheBar", "", "", "Selections..."},
                      MouseCase{"OnTheBarAfterAMove", "{Right}{Right}", "", "What this program"},
                      MouseCase{"InTheOptionsBox", "o{Down}", "", "Get a listing"},
                      MouseCase{"InTheHolyDaysBox", "cd{End}", "", "What is the Last Great Day?"},
                      MouseCase{"InTheEndOfJobBox", "q", "", "Return to Luntar1"}),
    CaseName{});

// The same window as the letter opens (only the bar's highlight differs:
// F1 leaves it where it was).
TEST(ProgramHelpKey, ShowsTheWindowOfTheHelpItem) {
  const ProgramRun byKey = RunOn("{F1}");
  const ProgramRun byLetter = RunOn("h");
  constexpr int Left = 5, Top = 5, Right = 52, Bottom = 15;  // with the shadow
  EXPECT_EQ(RectangleText(byKey.screen, Left, Top, Right, Bottom),
            RectangleText(byLetter.screen, Left, Top, Right, Bottom));
  EXPECT_EQ(RectangleAttributes(byKey.screen, Left, Top, Right, Bottom),
            RectangleAttributes(byLetter.screen, Left, Top, Right, Bottom));
}

// Elsewhere F1 is an unknown key: ignored where unknown keys are ignored.
TEST(ProgramHelpKey, IsIgnoredOutsideTheMenu) {
  EXPECT_EQ(RunOn("oe{F1}"), RunOn("oe"));
  EXPECT_EQ(RunOn("oe{F1}{Enter}{Enter}"), RunOn("oe{Enter}{Enter}"));
  EXPECT_EQ(RunOn("oe{Enter}{Enter}{F1}"), RunOn("oe{Enter}{Enter}"));
  EXPECT_EQ(RunOn("op{F1}"), RunOn("op"));
  EXPECT_EQ(RunOn("op{Enter}{Enter}{Enter}{Enter}{F1}"), RunOn("op{Enter}{Enter}{Enter}{Enter}"));
  EXPECT_EQ(RunOn("cc{F1}"), RunOn("cc"));
  EXPECT_EQ(RunOn("h{F1}"), RunOn("h"));
}

}  // namespace
}  // namespace luntar::test_support
