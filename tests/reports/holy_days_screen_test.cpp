// The "Execute" command on the headless terminal: the year dialog, the
// results window to the column and attribute, the passes and the Esc paths.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "reports/holy_days_screen.h"
#include "reports/report_dialog.h"
#include "screen/terminal.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using screen::CursorShape;

constexpr std::string_view Esc = "\x1b";

// "Select Year": screen columns 1-40, rows 5-10. Results: columns 5-70, rows 8-21.
constexpr int DialogLeft = 1, DialogRight = 40;
// The fields start at column 27 because the frame takes column 1, a blank column 2, and the 24
// characters of "Enter Year to Calculate:" columns 3 to 26. The era prompt is padded to the same
// 24.
constexpr int YearRow = 6, EraRow = 7, MessageRow = 8, FieldColumn = 27;
constexpr int ResultsLeft = 5, ResultsTop = 8, ResultsRight = 70, ResultsBottom = 21;

// One row inside the results frame: 64 cells, the text from column 2.
std::string ResultsRow(std::string_view text) {
  std::string row = " " + std::string(text);
  // The padding comes before the frame is added because resize counts bytes: they equal cells
  // while the text is ASCII, but a frame sign takes three bytes in UTF-8. A text of more than 63
  // characters would be cut here.
  row.resize(64, ' ');
  return "│" + row + "│";
}

// One row inside the dialog frame: 38 cells, the text from column 2.
std::string DialogRow(std::string_view text) {
  std::string row = " " + std::string(text);
  // The leading blank leaves 37 of the 38 cells for text, the limit that the refusal messages are
  // held to below.
  row.resize(38, ' ');
  return "│" + row + "│";
}

class HolyDaysScreenTest : public ReportFixture {
 protected:
  // The tests read false as the command still waiting for a key once the typed ones are used up,
  // and true as the command having returned.
  bool RunFindHolyDays() { return Run(reports::FindHolyDays); }

  void ExpectAd1989Results() {
    const std::string expected[] = {
        "╒══════════════════Holy Days for Year Selected═══════════════════╕",
        ResultsRow("Holy Days for 1989  AD  "),
        ResultsRow(""),
        ResultsRow("Passover.....................- Wednesday  April     19  *"),
        ResultsRow("First Day Unleavened Bread...- Thursday   April     20 "),
        ResultsRow("                  Last Day...- Wednesday  April     26 "),
        ResultsRow("Feast of Pentecost...........- Sunday     June      11 "),
        ResultsRow("Feast of Trumpets............- Sabbath    September 30 "),
        ResultsRow("Day of Atonement.............- Monday     October   9 "),
        ResultsRow("Feast of Tabernacles.........- Sabbath    October   14 "),
        ResultsRow("Last Great Day...............- Sabbath    October   21 "),
        ResultsRow(""),
        ResultsRow("* - Observed the previous evening after sunset  <ESC> to return"),
        "╘════════════════════════════════════════════════════════════════╛",
    };
    // Rows 8 to 21 match the 14 expected lines one for one; a window of another height needs both
    // changed together.
    for (int row = ResultsTop; row <= ResultsBottom; ++row) {
      EXPECT_EQ(Row(row, ResultsLeft, ResultsRight), expected[row - ResultsTop]) << "row " << row;
    }
    // Frame red on magenta, header light green on blue, texts white on red on red.
    EXPECT_EQ(Attributes(8, ResultsLeft, ResultsRight), "54*19 1A*27 54*20");
    // Attributes are runs written as value*count, with no count for a single cell. The title's run
    // is 24 cells long because its two trailing blanks are written as text, which the padded row
    // comparison above cannot show.
    EXPECT_EQ(Attributes(9, ResultsLeft, ResultsRight), "54 44 4F*24 44*39 54");
    EXPECT_EQ(Attributes(10, ResultsLeft, ResultsRight), "54 44*64 54");
    EXPECT_EQ(Attributes(11, ResultsLeft, ResultsRight), "54 44 4F*57 44*6 54");
    // Row 16 is the Day of Atonement, whose one-digit day makes the text 54 cells long; the
    // two-digit days without a star take 55.
    EXPECT_EQ(Attributes(16, ResultsLeft, ResultsRight), "54 44 4F*54 44*9 54");
    // The footnote's 46 cells and the hint's 15 are separate runs: the two blanks between them
    // keep the window's own attribute.
    EXPECT_EQ(Attributes(20, ResultsLeft, ResultsRight), "54 44 4F*46 44*2 4F*15 54");
    EXPECT_EQ(Attributes(21, ResultsLeft, ResultsRight), "54*66");
  }
};

TEST_F(HolyDaysScreenTest, EnterTwiceShowsTheHolyDaysOfAd1989) {
  // The two Enters accept the offered values, 1989 in the year field and A in the era field.
  terminal.Type("\r\r");
  EXPECT_FALSE(RunFindHolyDays()) << "the results wait for Esc";
  ExpectAd1989Results();
  EXPECT_EQ(terminal.LastCursor().shape, CursorShape::Hidden);
  // The dialog stays underneath, with the values it was given.
  EXPECT_EQ(Row(5, DialogLeft, DialogRight), "╒═════════════Select Year══════════════╕");
  // The results window starts at row 8, so the dialog's rows 5 to 7 stay in full view.
  EXPECT_EQ(Row(YearRow, DialogLeft, DialogRight), DialogRow("Enter Year to Calculate:1989"));
  EXPECT_EQ(Row(EraRow, DialogLeft, DialogRight), DialogRow("(A)D or (B)C           :A"));
  // The 28 cells of the run are the 24 of the prompt and the 4 of the year field.
  EXPECT_EQ(Attributes(YearRow, DialogLeft, DialogRight), "5F 11 1E*28 11*9 5F");
}

TEST_F(HolyDaysScreenTest, KeysOtherThanEscLeaveTheResultsUnchanged) {
  // The first two Enters open the results; what follows them reaches the results window, where Esc
  // alone is expected to have an effect.
  terminal.Type("\r\rx\r 5");
  terminal.PressExtended(screen::keys::PgDn);
  terminal.Press(screen::keys::CtrlC);
  EXPECT_FALSE(RunFindHolyDays());
  ExpectAd1989Results();
}

struct YearCase {
  const char* name;
  std::string_view keys;  // typed into the year and era fields
  std::string_view title;
  std::string_view passover;  // empty: not checked
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test beside the one that the fixture already derives from.
class YearAndEraTest : public HolyDaysScreenTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(YearAndEraTest, ShowsTheYearThatTheFieldsGive) {
  terminal.Type(GetParam().keys);
  EXPECT_FALSE(RunFindHolyDays());
  EXPECT_EQ(Row(9, ResultsLeft, ResultsRight), ResultsRow(GetParam().title));
  if (!GetParam().passover.empty()) {
    EXPECT_EQ(Row(11, ResultsLeft, ResultsRight), ResultsRow(GetParam().passover));
  }
  // An accepted year rings no bell; the bell belongs to refusals.
  EXPECT_EQ(terminal.Bells(), 0U);
}

// B in either case means BC, while another character, a blank or an emptied field means AD. A
// minus sign turns the era round: "-1" with A is 1 BC, and "-500" with B is AD 500. The first key
// typed replaces the offered value, and a backspace empties the era field.
INSTANTIATE_TEST_SUITE_P(
    Eras, YearAndEraTest,
    ::testing::Values(YearCase{"CapitalBIsBc", "1\rB\r", "Holy Days for 1  BC  ",
                               "Passover.....................- Wednesday  April     7  *"},
                      YearCase{"SmallBIsBc", "1\rb\r", "Holy Days for 1  BC  ",
                               "Passover.....................- Wednesday  April     7  *"},
                      YearCase{"EmptiedEraIsAd", "2014\r\b\r", "Holy Days for 2014  AD  ",
                               "Passover.....................- Monday     April     14  *"},
                      YearCase{"BlankEraIsAd", "2014\r \r", "Holy Days for 2014  AD  ",
                               "Passover.....................- Monday     April     14  *"},
                      YearCase{"OtherLetterIsAd", "2024\rx\r", "Holy Days for 2024  AD  ",
                               "Passover.....................- Monday     April     22  *"},
                      YearCase{"DigitIsAd", "2025\r7\r", "Holy Days for 2025  AD  ",
                               "Passover.....................- Sabbath    April     12  *"},
                      YearCase{"NegativeWithAIsBc", "-1\r\r", "Holy Days for 1  BC  ",
                               "Passover.....................- Wednesday  April     7  *"},
                      YearCase{"NegativeHundredsWithAIsBc", "-500\rA\r", "Holy Days for 500  BC  ",
                               ""},
                      YearCase{"NegativeWithBIsAd", "-500\rB\r", "Holy Days for 500  AD  ", ""},
                      YearCase{"BenchmarkYear", "3761\rB\r", "Holy Days for 3761  BC  ",
                               "Passover.....................- Friday     April     26  *"},
                      YearCase{"LastYear", "9999\r\r", "Holy Days for 9999  AD  ", ""}),
    test_support::CaseName{});

TEST_F(HolyDaysScreenTest, TheNextPassOffersTheYearOfTheLastOne) {
  terminal.Type("500\rB\r");
  // This Esc closes the results, not the command, which then goes back to the year prompt with its
  // dialog still open.
  terminal.Type(Esc);
  EXPECT_FALSE(RunFindHolyDays()) << "back at the year prompt";
  EXPECT_EQ(Row(YearRow, FieldColumn, FieldColumn + 3), "500 ");
  EXPECT_EQ(services.WindowStackDepth(), 1U) << "only the dialog is shown";
  EXPECT_EQ(terminal.LastCursor().row, YearRow);
}

TEST_F(HolyDaysScreenTest, TheNextPassOffersTheEraOfTheLastOne) {
  terminal.Type("500\rB\r");
  terminal.Type(Esc);
  // Accepts the offered 500 so that the run stops one prompt later, at the era.
  terminal.Type("\r");
  EXPECT_FALSE(RunFindHolyDays()) << "at the era prompt of the second pass";
  EXPECT_EQ(Row(EraRow, FieldColumn, FieldColumn), "B");
  EXPECT_EQ(terminal.LastCursor().row, EraRow);
}

TEST_F(HolyDaysScreenTest, TheSecondPassShowsTheOfferedYear) {
  terminal.Type("500\rB\r");
  terminal.Type(Esc);
  terminal.Type("\r\r");
  EXPECT_FALSE(RunFindHolyDays());
  // The year has to be offered without a sign: -500 together with the offered B would come out as
  // AD 500.
  EXPECT_EQ(Row(9, ResultsLeft, ResultsRight), ResultsRow("Holy Days for 500  BC  "));
}

TEST_F(HolyDaysScreenTest, AnEmptiedEraIsOfferedAsAInTheNextPass) {
  terminal.Type("2014\r\b\r");
  terminal.Type(Esc);
  terminal.Type("\r");
  EXPECT_FALSE(RunFindHolyDays()) << "at the era prompt of the second pass";
  // The field was left empty in the first pass, yet the second offers the letter that the empty
  // field stood for.
  EXPECT_EQ(Row(EraRow, FieldColumn, FieldColumn), "A");
}

struct EscCase {
  const char* name;
  std::string_view keys;
  bool showsResults;
};

class EscapeTest : public HolyDaysScreenTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(EscapeTest, EscAtAPromptRemovesTheDialogAndReturns) {
  // Recording has to start before the run, since the results window is gone from the screen by the
  // time the command returns.
  terminal.RecordFrames(true);
  terminal.Type(GetParam().keys);
  // The checks below describe the screen after the command has returned, so they are not worth
  // making if it still waits.
  ASSERT_TRUE(RunFindHolyDays());
  EXPECT_EQ(services.Cells(), before) << ScreenText(services.Cells());
  EXPECT_EQ(services.WindowStackDepth(), 0U);
  EXPECT_EQ(services.Cursor().shape, CursorShape::Block) << "the cursor of the first showing";
  EXPECT_TRUE(fields.ForceUpperCase);
  bool resultsShown = false;
  for (const auto& frame : terminal.Frames()) {
    // Columns 7 to 19 are the 13 cells of "Holy Days for" in the title row. One frame that shows
    // them is enough, hence the |=.
    resultsShown |= RowText(frame.cells, 9, 7, 19) == "Holy Days for";
  }
  EXPECT_EQ(resultsShown, GetParam().showsResults);
}

// In the second pass the first Esc closes the results and the last one leaves the prompt. The last
// case has an Enter between them to get past the year to the era.
INSTANTIATE_TEST_SUITE_P(
    Prompts, EscapeTest,
    ::testing::Values(EscCase{"AtTheYear", "\x1b", false}, EscCase{"AtTheEra", "\r\x1b", false},
                      EscCase{"AtTheEraAfterANewYear", "2000\r\x1b", false},
                      EscCase{"AtTheYearOfTheSecondPass", "\r\r\x1b\x1b", true},
                      EscCase{"AtTheEraOfTheSecondPass", "1\rB\r\x1b\r\x1b", true}),
    test_support::CaseName{});

struct RefusedCase {
  const char* name;
  std::string_view keys;
  std::string_view message;
  std::string_view field;  // the year field as editing goes on
};

class RefusedYearTest : public HolyDaysScreenTest,
                        public ::testing::WithParamInterface<RefusedCase> {};

// The year is judged once the era is known, so the keys of a case go through both fields before
// the refusal sends the cursor back to the year.
TEST_P(RefusedYearTest, RingsExplainsAndEditsTheYearAgain) {
  terminal.Type(GetParam().keys);
  EXPECT_FALSE(RunFindHolyDays());
  EXPECT_EQ(terminal.Bells(), 1U);
  EXPECT_EQ(Row(MessageRow, DialogLeft, DialogRight), DialogRow(GetParam().message));
  const auto length = static_cast<int>(GetParam().message.size());
  // For the 28 characters of "No year 0: AD 1 follows 1 BC" this is "5F 11 1E*28 11*9 5F". It
  // holds for lengths from 2 to 35; beyond them a run would be single or empty and be written
  // without a count.
  EXPECT_EQ(Attributes(MessageRow, DialogLeft, DialogRight),
            "5F 11 1E*" + std::to_string(length) + " 11*" + std::to_string(37 - length) + " 5F");
  EXPECT_EQ(services.WindowStackDepth(), 1U) << "nothing is computed or shown";
  EXPECT_EQ(terminal.LastCursor().row, YearRow) << "editing goes on in the year field";
  // Editing goes on with the year as it was understood, so "-0" comes back as "0".
  EXPECT_EQ(Row(YearRow, FieldColumn, FieldColumn + 3), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    Years, RefusedYearTest,
    ::testing::Values(RefusedCase{"ZeroAd", "0\r\r", "No year 0: AD 1 follows 1 BC", "0   "},
                      RefusedCase{"ZeroBc", "0\rB\r", "No year 0: AD 1 follows 1 BC", "0   "},
                      RefusedCase{"NegativeZero", "-0\r\r", "No year 0: AD 1 follows 1 BC", "0   "},
                      RefusedCase{"BeforeTheBenchmark", "3762\rB\r", "The dates begin at 3761 BC",
                                  "3762"},
                      RefusedCase{"FarBc", "9999\rb\r", "The dates begin at 3761 BC", "9999"}),
    test_support::CaseName{});

TEST_F(HolyDaysScreenTest, TheMessageGoesWhenAYearIsAccepted) {
  terminal.Type("3762\rB\r");  // refused
  terminal.Type("1989\r\r");   // the era field still offers B
  terminal.Type(Esc);
  EXPECT_FALSE(RunFindHolyDays()) << "at the year prompt of the second pass";
  EXPECT_EQ(Row(MessageRow, DialogLeft, DialogRight), DialogRow(""));
  // One run of 38 cells shows that the message's colour has gone as well as its text.
  EXPECT_EQ(Attributes(MessageRow, DialogLeft, DialogRight), "5F 11*38 5F");
  EXPECT_EQ(Row(YearRow, FieldColumn, FieldColumn + 3), "1989");
  // The one bell is that of the refused 3762; accepting 1989 adds none.
  EXPECT_EQ(terminal.Bells(), 1U);
}

TEST_F(HolyDaysScreenTest, AYearAcceptedAfterARefusalIsShown) {
  terminal.Type("0\r\r");
  terminal.Type("1989\r\r");
  EXPECT_FALSE(RunFindHolyDays());
  ExpectAd1989Results();
}

TEST_F(HolyDaysScreenTest, RefusedYearMessagesFitTheDialogRow) {
  // Years before AD 1 are negative here. Besides 0, these are the first year refused on either
  // side, -3762 and 10000, and one far below the range; they all fit in 16 bits.
  for (const int year : {0, -3762, -9999, 10000}) {
    const auto message = reports::RefusedYearMessage(static_cast<std::int16_t>(year));
    EXPECT_FALSE(message.empty()) << year;
    EXPECT_LE(message.size(), 37U) << year;
  }
  // The years just inside the limits, on both sides of the gap at 0, give an empty message, which
  // stands for acceptance.
  for (const int year : {-3761, -1, 1, 9999}) {
    EXPECT_TRUE(reports::RefusedYearMessage(static_cast<std::int16_t>(year)).empty()) << year;
  }
}

}  // namespace
}  // namespace luntar::test_support
