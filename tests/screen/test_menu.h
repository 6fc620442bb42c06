#pragma once
// The menu that the menu tests run: three levels deep, with overlapping boxes.

#include <string_view>

#include "screen/menu.h"

namespace luntar::screen {

inline constexpr MenuColours BarColours{0x0F, 0x4B, 0x5E, 0x1E, 0x0B, 0x1E};
inline constexpr MenuColours FilesColours{0x7C, 0x31, 0x03, 0x1E, 0x0B, 0x0E};
inline constexpr MenuColours RecentColours{0x03, 0x4B, 0x5E, 0x1E, 0x0B, 0x1E};
// ╔ ╚ ╗ ╝ ═ ║: a set of its own, to see which box made itself current.
inline constexpr MenuBoxChars DoubleLineFrameSet{201, 200, 187, 188, 205, 186};

// A bar of three items, cut at column 80 by "Quit", with two pull-downs; the
// Files pull-down has a box of its own under "Recent" that overlaps it.
//   bar, rows 1-3: Files (columns 2-6), Help (18-21), Quit (76-79)
//   Files, columns 1-11, rows 4-9: Open, Save as, Count 5, Recent on rows 5-8
//   Recent, columns 8-16, rows 7-10: a.txt, b.txt on rows 8-9
//   End of Job Options, from column 60, rows 4-7: the resume item, Terminate
inline MenuHandle BuildTestMenu(MenuServices& menus, std::string_view resumeItem = "Resume") {
  const MenuHandle menu = menus.CreateMenu();
  menus.AddSubMenu(1, 1, 25, Orientation::Horizontal, SingleLineFrameSet, BarColours, "Test Bar");
  menus.AddMenuItem("Files", 1, 1, 10, "File work");
  menus.AddSubMenu(1, 4, 25, Orientation::Vertical, DoubleLineFrameSet, FilesColours, "Files");
  menus.AddMenuItem("Open", 1, 1, 21, "Open a file");
  menus.AddMenuItem("Save as", 2, 6, 22, "Save under a new name");
  menus.AddMenuItem("Count 5", 3, 7, 23, "Count to five");
  menus.AddMenuItem("Recent", 4, 1, 24, "Recent files");
  menus.AddSubMenu(8, 7, 25, Orientation::Vertical, SingleLineFrameSet, RecentColours, "Recent");
  menus.AddMenuItem("a.txt", 1, 1, 31, "First");
  menus.AddMenuItem("b.txt", 2, 1, 32, "Second");
  menus.EndSubMenu();
  menus.EndSubMenu();
  menus.AddMenuItem("Help", 17, 1, 30, "How to use");
  menus.AddMenuItem("Quit", 75, 1, 90, "Leave the program");
  menus.AddSubMenu(60, 4, 25, Orientation::Vertical, SingleLineFrameSet, BarColours,
                   "End of Job Options");
  menus.AddMenuItem(resumeItem, 1, 0, 91, "Go on");
  menus.AddMenuItem("Terminate", 2, 1, 92, "Stop");
  menus.EndSubMenu();
  menus.EndSubMenu();
  menus.FinishMenu(menu);
  return menu;
}

}  // namespace luntar::screen
