#include "shell/main_menu.h"

#include <array>
#include <string_view>
#include <type_traits>
#include <variant>

namespace luntar::shell {

namespace {

using screen::MenuColours;
using screen::Orientation;
namespace keys = item_keys;

using namespace screen::colours;

// The top bar and the End of Job box.
constexpr MenuColours WhiteFrameColours{.frame = Colours(White, Black),
                                        .header = Colours(LightCyan, Red),
                                        .items = Colours(Yellow, Magenta),
                                        .highlighted = Colours(Yellow, Blue),
                                        .selectLetter = Colours(LightCyan, Black),
                                        .helpRow = Colours(Yellow, Blue)};
// The Holy Days box: the same with a cyan frame.
constexpr MenuColours CyanFrameColours = [] {
  MenuColours colours = WhiteFrameColours;
  colours.frame = Colours(Cyan, Black);
  return colours;
}();
// The Options and Curiosity boxes.
constexpr MenuColours GreyBoxColours{.frame = Colours(LightRed, LightGrey),
                                     .header = Colours(Blue, Cyan),
                                     .items = Colours(Cyan, Black),
                                     .highlighted = Colours(Yellow, Blue),
                                     .selectLetter = Colours(LightCyan, Black),
                                     .helpRow = Colours(Yellow, Black)};

constexpr int HelpRow = 25;

// Opens a box under the item added last (the first one is the top bar).
struct Box {
  int left, top;
  Orientation orientation;
  MenuColours colours;
  std::string_view header;
};
// Position: column offset in the top bar, row in a box. Letter: 1-based
// position of the select letter in the name, 0 for none.
struct Item {
  std::string_view name;
  int position;
  int letter;
  screen::ItemKey key;
  std::string_view help;
};
// Closes the innermost open box.
struct EndBox {};

using MenuRow = std::variant<Box, Item, EndBox>;

constexpr auto Horizontal = Orientation::Horizontal;
constexpr auto Vertical = Orientation::Vertical;

// Depth first: a box follows the item that opens it.
constexpr auto MainMenuRows = std::to_array<MenuRow>({
    Box{1, 1, Horizontal, WhiteFrameColours, "Luntar 1"},
    Item{"Options", 1, 1, keys::Options, "Selections..."},
    Box{1, 4, Vertical, GreyBoxColours, "Options"},
    Item{"Execute", 1, 1, keys::Execute, "Find the Holy Days"},
    Item{"Print", 2, 1, keys::Print, "Get a listing of the Holy Days"},
    Item{"Miscellaneous", 3, 1, keys::Miscellaneous, "Just one more thing"},
    EndBox{},
    Item{"Help", 17, 1, keys::Help, "How to use Luntar 1"},
    Item{"About Luntar 1", 33, 1, keys::About, "What this program is all about"},
    Item{"Curiosity Shop", 55, 1, keys::CuriosityShop, "Want to know more?"},
    Box{40, 4, Vertical, GreyBoxColours, "Curiosity"},
    Item{"The Molad of Tishri", 1, 5, keys::Molad, "What is the Molad of Tishri?"},
    Item{"The Hebrew Calendar", 2, 12, keys::HebrewCalendar,
         "More information about the Hebrew Calendar"},
    Item{"The Holy Days", 3, 10, keys::HolyDays, "Just what are the Holy Days?"},
    Box{28, 7, Vertical, CyanFrameColours, "The Holy Days"},
    Item{"Overview", 1, 1, keys::Overview, "Annual Festivals"},
    Item{"Passover", 2, 1, keys::Passover, "What is Passover?"},
    Item{"Days of Unleavened Bread", 3, 9, keys::UnleavenedBread,
         "What is unleavened bread all about?"},
    Item{"Pentecost - count 50", 4, 19, keys::Pentecost, "The Feast of Firstfruits"},
    Item{"Feast of Trumpets", 5, 10, keys::Trumpets, "The Jewish New Year"},
    Item{"Day of Atonement", 6, 8, keys::Atonement, "Yom Kippur"},
    Item{"Feast of Tabernacles", 7, 1, keys::Tabernacles, "The Feast of Booths"},
    Item{"The Last Great Day", 8, 5, keys::LastGreatDay, "What is the Last Great Day?"},
    EndBox{},
    EndBox{},
    Item{"Quit", 75, 1, keys::Quit, "End of Job Options"},
    Box{60, 4, Vertical, WhiteFrameColours, "End of Job"},
    Item{"<ESC> Resume Job", 1, 0, keys::ResumeJob, "Return to Luntar1"},
    Item{"Terminate Job", 2, 1, keys::TerminateJob, "Return to DOS"},
    EndBox{},
    EndBox{},
});

void AddRow(screen::MenuServices& menus, const MenuRow& row) {
  std::visit(
      [&menus](const auto& entry) {
        using Entry = std::decay_t<decltype(entry)>;
        if constexpr (std::is_same_v<Entry, Box>) {
          menus.AddSubMenu(entry.left, entry.top, HelpRow, entry.orientation,
                           screen::SingleLineFrameSet, entry.colours, entry.header);
        } else if constexpr (std::is_same_v<Entry, Item>) {
          menus.AddMenuItem(entry.name, entry.position, entry.letter, entry.key, entry.help);
        } else {
          menus.EndSubMenu();
        }
      },
      row);
}

}  // namespace

screen::MenuHandle BuildMainMenu(screen::MenuServices& menus) {
  screen::MenuHandle menu = menus.CreateMenu();
  for (const MenuRow& row : MainMenuRows) AddRow(menus, row);
  menus.FinishMenu(menu);
  // F1, the help key of every program, opens "How to use" from any box.
  menus.SetHelpItem(menu, keys::Help);
  return menu;
}

}  // namespace luntar::shell
