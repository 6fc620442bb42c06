// The menu tree: its nesting and items, where its boxes open and in which
// colours, and the help text of every item.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen/menu.h"
#include "screen/services.h"
#include "screen/testing/headless_terminal.h"
#include "shell/main_menu.h"
#include "tests/shell/program_fixture.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

// name(key,position,letter) for every item, a box in brackets after its item.
std::string Outline(const screen::MenuLevel& level) {
  std::string out;
  // Calls itself for the box under an item, so the depth of the brackets follows the depth of the
  // menu. An item without a box ends the descent, and an empty level gives an empty string.
  for (const auto& item : level.items) {
    if (!out.empty()) out += ' ';
    out += item.name + "(" + std::to_string(item.key) + "," + std::to_string(item.displayPosition) +
           "," + std::to_string(item.selectPosition) + ")";
    if (item.subLevel) out += "[" + Outline(*item.subLevel) + "]";
  }
  return out;
}

TEST(MainMenu, HasTheTreeOfTheProgram) {
  screen::HeadlessTerminal terminal;
  screen::Services services(terminal);
  screen::MenuServices menus(services);
  const screen::MenuHandle menu = shell::BuildMainMenu(menus);
  // These two checks stop the test, because the lines below dereference the menu and its root.
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->root);
  // Within a box the second number is the item's row. The third is the place of the select letter
  // in the name, counted from 1: in "The Holy Days", 10 is the D. The 0 of "<ESC> Resume Job"
  // points at no letter.
  EXPECT_EQ(Outline(*menu->root),
            "Options(10,1,1)[Execute(11,1,1) Print(12,2,1) Miscellaneous(13,3,1)] "
            "Help(30,17,1) About Luntar 1(50,33,1) "
            "Curiosity Shop(70,55,1)[The Molad of Tishri(71,1,5) The Hebrew Calendar(72,2,12) "
            "The Holy Days(73,3,10)[Overview(80,1,1) Passover(81,2,1) "
            "Days of Unleavened Bread(82,3,9) Pentecost - count 50(83,4,19) "
            "Feast of Trumpets(84,5,10) Day of Atonement(85,6,8) Feast of Tabernacles(86,7,1) "
            "The Last Great Day(87,8,5)]] "
            "Quit(90,75,1)[<ESC> Resume Job(91,1,0) Terminate Job(92,2,1)]");
  // Every box starts on its first item.
  EXPECT_EQ(menu->root->highlighted, 0U);
  // Item 3 of the bar is Curiosity Shop, and item 2 of its box is The Holy Days, both counted from
  // 0.
  EXPECT_EQ(menu->root->items[3].subLevel->items[2].subLevel->highlighted, 0U);
}

struct BoxCase {
  const char* name;
  // Letters choose items by their select letter and names in braces are special keys, so "cd"
  // opens Curiosity Shop and then The Holy Days.
  std::string_view keys;  // open the box
  int left, top, right, bottom;
  std::string_view topRow;
  // Runs of hexadecimal attributes with their lengths; a single cell has no length. "7C*5 31*7
  // 7C*5" covers 17 cells: frame, title, frame.
  std::string_view frameAttributes;  // the top row
  std::string_view firstItemRow;     // highlighted, with the attributes below
  std::string_view firstItemAttributes;
};

class MenuBoxTest : public ProgramFixture, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MenuBoxTest, OpensInItsPlaceAndColours) {
  const BoxCase& box = GetParam();
  EXPECT_EQ(RunProgramOn(box.keys), std::nullopt);
  EXPECT_EQ(Row(box.top, box.left, box.right), box.topRow);
  EXPECT_EQ(Attributes(box.top, box.left, box.right), box.frameAttributes);
  EXPECT_EQ(Row(box.top + 1, box.left, box.right), box.firstItemRow);
  // The highlight has one colour from frame to frame, blanks included, and the select letter does
  // not stand out in it.
  EXPECT_EQ(Attributes(box.top + 1, box.left, box.right), box.firstItemAttributes);
  // The bottom corners fix the height, one row for each item: the box from row 7 to row 16 has 16
  // - 7 - 1 = 8 items.
  EXPECT_EQ(Row(box.bottom, box.right, box.right), "┘");
  EXPECT_EQ(Row(box.bottom, box.left, box.left), "└");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MenuBoxTest,
    ::testing::Values(BoxCase{"Options", "{Enter}", 1, 4, 17, 8, "┌────Options────┐",
                              "7C*5 31*7 7C*5", "│ Execute       │", "7C 1E*15 7C"},
                      BoxCase{"Curiosity", "c", 40, 4, 62, 8, "┌──────Curiosity──────┐",
                              "7C*7 31*9 7C*7", "│ The Molad of Tishri │", "7C 1E*21 7C"},
                      BoxCase{"TheHolyDays", "cd", 28, 7, 55, 16, "┌──────The Holy Days───────┐",
                              "03*7 4B*13 03*8", "│ Overview                 │", "03 1E*26 03"},
                      BoxCase{"EndOfJob", "q", 60, 4, 79, 7, "┌────End of Job────┐",
                              "0F*5 4B*10 0F*5", "│ <ESC> Resume Job │", "0F 1E*18 0F"}),
    test_support::CaseName{});

TEST_F(ProgramFixture, AnItemThatIsNotHighlightedShowsItsSelectLetter) {
  EXPECT_EQ(RunProgramOn("cd"), std::nullopt);
  // "Pentecost - count 50": the 5 in light cyan on black, the rest yellow on magenta.
  EXPECT_EQ(Row(11, 28, 55), "│ Pentecost - count 50     │");
  // The 19 cells are the blank before the name and the 18 characters up to the 5. The last run of
  // 6 is the 0 and five blanks. The row is 11 because this is the fourth item of a box whose top
  // is row 7.
  EXPECT_EQ(Attributes(11, 28, 55), "03 5E*19 0B 5E*6 03");
}

struct HelpCase {
  const char* name;
  std::string_view keys;
  std::string_view help;
};

class HelpRowTest : public ProgramFixture, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpRowTest, RowTwentyFiveShowsTheHighlightedItemsHelp) {
  EXPECT_EQ(RunProgramOn(GetParam().keys), std::nullopt);
  std::string expected(GetParam().help);
  // Padding to the full 80 columns makes the test fail when the end of a longer, earlier help text
  // is left on the row.
  expected.resize(80, ' ');
  EXPECT_EQ(Row(25), expected);
}

// One case for each of the 21 items in the tree, so a new item needs a case here too. {End} goes
// to the last item of a box: in The Holy Days that is the eighth, and two steps up from it reach
// Day of Atonement, the sixth.
INSTANTIATE_TEST_SUITE_P(
    Items, HelpRowTest,
    ::testing::Values(
        HelpCase{"Options", "", "Selections..."},
        HelpCase{"Execute", "{Enter}", "Find the Holy Days"},
        HelpCase{"Print", "{Enter}{Down}", "Get a listing of the Holy Days"},
        HelpCase{"Miscellaneous", "{Enter}{Down}{Down}", "Just one more thing"},
        HelpCase{"Help", "{Right}", "How to use Luntar 1"},
        HelpCase{"About", "{Right}{Right}", "What this program is all about"},
        HelpCase{"CuriosityShop", "{Right}{Right}{Right}", "Want to know more?"},
        HelpCase{"Molad", "c", "What is the Molad of Tishri?"},
        HelpCase{"HebrewCalendar", "c{Down}", "More information about the Hebrew Calendar"},
        HelpCase{"TheHolyDays", "c{End}", "Just what are the Holy Days?"},
        HelpCase{"Overview", "cd", "Annual Festivals"},
        HelpCase{"Passover", "cd{Down}", "What is Passover?"},
        HelpCase{"UnleavenedBread", "cd{Down}{Down}", "What is unleavened bread all about?"},
        HelpCase{"Pentecost", "cd{Down}{Down}{Down}", "The Feast of Firstfruits"},
        HelpCase{"Trumpets", "cd{Down}{Down}{Down}{Down}", "The Jewish New Year"},
        HelpCase{"Atonement", "cd{End}{Up}{Up}", "Yom Kippur"},
        HelpCase{"Tabernacles", "cd{End}{Up}", "The Feast of Booths"},
        HelpCase{"LastGreatDay", "cd{End}", "What is the Last Great Day?"},
        HelpCase{"Quit", "{End}", "End of Job Options"},
        HelpCase{"ResumeJob", "q", "Return to Luntar1"},
        HelpCase{"TerminateJob", "q{Down}", "Return to DOS"}),
    test_support::CaseName{});

}  // namespace
}  // namespace luntar::test_support
