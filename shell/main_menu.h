#pragma once
// The pull-down menu of the program: its tree as a table of rows, and the
// item keys that link the items to the commands.

#include "screen/menu.h"
#include "screen/types.h"

namespace luntar::shell {

namespace item_keys {
using screen::ItemKey;
inline constexpr ItemKey Options = 10;
inline constexpr ItemKey Execute = 11;
inline constexpr ItemKey Print = 12;
inline constexpr ItemKey Miscellaneous = 13;
inline constexpr ItemKey Help = 30;
inline constexpr ItemKey About = 50;
inline constexpr ItemKey CuriosityShop = 70;
inline constexpr ItemKey Molad = 71;
inline constexpr ItemKey HebrewCalendar = 72;
inline constexpr ItemKey HolyDays = 73;
inline constexpr ItemKey Overview = 80;
inline constexpr ItemKey Passover = 81;
inline constexpr ItemKey UnleavenedBread = 82;
inline constexpr ItemKey Pentecost = 83;
inline constexpr ItemKey Trumpets = 84;
inline constexpr ItemKey Atonement = 85;
inline constexpr ItemKey Tabernacles = 86;
inline constexpr ItemKey LastGreatDay = 87;
inline constexpr ItemKey Quit = 90;
inline constexpr ItemKey ResumeJob = 91;
inline constexpr ItemKey TerminateJob = 92;
}  // namespace item_keys

// Builds the whole tree, with the first item of every box current and F1
// choosing "Help".
screen::MenuHandle BuildMainMenu(screen::MenuServices& menus);

}  // namespace luntar::shell
