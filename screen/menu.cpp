/*
 * Builds menus as trees of levels and runs them from the keyboard and mouse. Building is a
 * sequence of calls that share a current menu and a current open level: create the menu, add a
 * level, add its items, with a sub-level attached to the item added last, end each level, then
 * finish. Running keeps a path of open levels from the root to the innermost, which receives the
 * keys. Each level saves the cells it covers when it opens and puts them back when it closes, and
 * mouse clicks are turned into key presses that take the same route.
 */
#include "screen/menu.h"

#include <algorithm>
#include <cctype>

#include "screen/key_hints.h"

namespace luntar::screen {
namespace {

int Length(std::string_view text) { return static_cast<int>(text.size()); }

// A sub-level without items counts as none, so its item is chosen like a plain one. This also
// keeps empty levels off the open path, where the code relies on a highlighted item.
bool HasSubLevel(const MenuItem& item) { return item.subLevel && !item.subLevel->items.empty(); }

// The select letter folded to lower case, or 0 when the item has none.
int SelectLetter(const MenuItem& item) {
  // Positions count from 1. The 0 for "none" can match no typed letter, because HandleKey compares
  // only keys from 32 up.
  if (item.selectPosition < 1 || item.selectPosition > Length(item.name)) return 0;
  const auto letter =
      static_cast<unsigned char>(item.name[static_cast<std::size_t>(item.selectPosition - 1)]);
  return std::tolower(letter);
}

// Wraps from the first item to the last; count must not be 0.
std::size_t Previous(std::size_t item, std::size_t count) {
  return item == 0 ? count - 1 : item - 1;
}
std::size_t Next(std::size_t item, std::size_t count) { return item + 1 >= count ? 0 : item + 1; }

// The item of a level drawn at `at`: in a bar its name, in a box the whole
// row it fills inside the frame.
std::optional<std::size_t> ItemAt(const MenuLevel& level, const ScreenPosition& at) {
  // The frame belongs to no item, so only cells strictly inside the box go on.
  const Rectangle box = MenuServices::BoxOf(level);
  if (at.row <= box.top || at.row >= box.bottom || at.column <= box.left ||
      at.column >= box.right) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    const MenuItem& item = level.items[i];
    if (level.orientation == Orientation::Horizontal) {
      // With left 1 and display position 3 the name "File" covers columns 4 to 7, the same cells
      // that DrawItem fills.
      const int first = level.left + item.displayPosition;
      if (at.row == level.top + 1 && at.column >= first && at.column < first + Length(item.name)) {
        return i;
      }
    } else if (at.row == level.top + item.displayPosition) {
      return i;
    }
  }
  return std::nullopt;
}

void HighlightFirstItems(MenuLevel& level) {
  level.highlighted = 0;
  for (MenuItem& item : level.items) {
    if (item.subLevel) HighlightFirstItems(*item.subLevel);
  }
}

}  // namespace

// The new menu becomes the one being built, with no level open yet. MenuServices keeps ownership,
// and the handle is a plain pointer to the menu.
MenuHandle MenuServices::CreateMenu(std::string_view extraEndingKeys, ItemTextHook hook) {
  auto menu = std::make_unique<Menu>();
  menu->extraEndingKeys = std::string(extraEndingKeys);
  menu->hook = std::move(hook);
  // Taken before the move below, which leaves menu empty.
  building_ = menu.get();
  openLevel_ = nullptr;
  menus_.push_back(std::move(menu));
  return building_;
}

// Colours are mapped once here, so the drawing code uses the stored ones as they are. The new
// level becomes the open one wherever it ends up, and the items that follow go into it.
void MenuServices::AddSubMenu(int left, int top, int helpRow, Orientation orientation,
                              const MenuBoxChars& boxChars, const MenuColours& colours,
                              std::string_view header) {
  if (building_ == nullptr) return;
  auto level = std::make_unique<MenuLevel>();
  level->left = left;
  level->top = top;
  level->helpRow = helpRow;
  level->orientation = orientation;
  level->boxChars = boxChars;
  level->colours = MenuColours{
      services_.MapAttribute(colours.frame),        services_.MapAttribute(colours.header),
      services_.MapAttribute(colours.items),        services_.MapAttribute(colours.highlighted),
      services_.MapAttribute(colours.selectLetter), services_.MapAttribute(colours.helpRow)};
  level->header = std::string(header);
  level->parent = openLevel_;
  MenuLevel* const added = level.get();

  // The first level of a menu is its root; a later one hangs on the last item of the open level.
  // If that level has no items, the item already has a sub-level, or no level is open, the new
  // level is kept detached: building calls can go on filling it, but the menu never shows it.
  if (openLevel_ == nullptr && !building_->root) {
    building_->root = std::move(level);
  } else if (openLevel_ != nullptr && !openLevel_->items.empty() &&
             !openLevel_->items.back().subLevel) {
    openLevel_->items.back().subLevel = std::move(level);
  } else {
    detachedLevels_.push_back(std::move(level));
  }
  openLevel_ = added;
}

void MenuServices::AddMenuItem(std::string_view name, int displayPosition, int selectPosition,
                               ItemKey key, std::string_view helpText) {
  if (openLevel_ == nullptr) return;
  MenuItem item;
  item.name = std::string(name);
  item.displayPosition = displayPosition;
  item.selectPosition = selectPosition;
  item.key = key;
  item.helpText = std::string(helpText);
  // Items may move in memory as the list grows, but levels are allocated on their own, so the
  // pointers to open and parent levels stay valid.
  openLevel_->items.push_back(std::move(item));
}

// After the root is ended no level is open, and further AddMenuItem calls do nothing.
void MenuServices::EndSubMenu() {
  if (openLevel_ != nullptr) openLevel_ = openLevel_->parent;
}

void MenuServices::FinishMenu(MenuHandle menu) {
  if (menu != nullptr && menu->root) HighlightFirstItems(*menu->root);
}

void MenuServices::SetHelpItem(MenuHandle menu, ItemKey key) {
  if (menu != nullptr) menu->helpItem = key;
}

// Drawing, saving and click tests all take their box from here, so they agree. The box is never
// narrower than left + 3 or lower than top + 2 before it is cut at the right and bottom screen
// edges.
Rectangle MenuServices::BoxOf(const MenuLevel& level) {
  int right = level.left + 3;
  int bottom = level.top + 2;
  if (level.orientation == Orientation::Horizontal) {
    for (const MenuItem& item : level.items) {
      right = std::max(right, level.left + item.displayPosition + Length(item.name) + 1);
    }
  } else {
    int longest = 0;
    for (const MenuItem& item : level.items) longest = std::max(longest, Length(item.name));
    // Frame, blank, name, blank, frame: with left 10 and a longest name of 4 the right frame is at
    // column 17.
    right = level.left + 3 + longest;
    bottom = level.top + static_cast<int>(level.items.size()) + 1;
  }
  return Rectangle{level.left, level.top, std::min(right, ScreenColumns),
                   std::min(bottom, ScreenRows)};
}

// Returns the key of the highlighted item even when the user leaves with Esc, so the caller has to
// look at endingKey before acting on the result.
ItemKey MenuServices::RunMenu(MenuHandle menu, std::uint8_t& endingKey) {
  endingKey = keys::Esc;
  // An empty menu has nothing to choose: give Esc back at once rather than wait.
  if (menu == nullptr || !menu->root || menu->root->items.empty()) return 0;

  const CursorKeeper cursorKeeper(services_);
  services_.HideCursor();
  // The menu stays on the screen after a choice. A later call finds it drawn and goes on with the
  // same open levels and highlights.
  if (!menu->drawn) {
    OpenLevel(*menu, *menu->root);
    menu->drawn = true;
  }
  const MouseTranslatorScope clicks(
      services_, [menu](const KeyPress& event) { return ClickKeys(*menu, event); });
  Step step = Step::Continue;
  while ((step = HandleKey(*menu, services_.ReadKeyChar(), endingKey)) == Step::Continue) {
  }
  // ChooseHelp comes only when a help item is set, so helpItem has a value here.
  if (step == Step::ChooseHelp) return *menu->helpItem;
  // The path always holds at least the root, because a level is closed only when another lies
  // under it.
  const MenuLevel& chosenIn = *menu->openPath.back();
  return chosenIn.items[chosenIn.highlighted].key;
}

// Expresses a click as the keys a user would press to get the same result, so HandleKey needs no
// mouse cases of its own.
MouseKeys MenuServices::ClickKeys(const Menu& menu, const KeyPress& event) {
  constexpr KeyPress Esc{keys::Esc, 0};
  if (event.mouse != MouseAction::LeftClick) return {};
  // Inner levels lie over outer ones: the innermost box under the pointer has it.
  for (std::size_t depth = menu.openPath.size(); depth-- > 0;) {
    const MenuLevel& level = *menu.openPath[depth];
    if (!Contains(BoxOf(level), event.at)) continue;
    const auto item = ItemAt(level, event.at);
    // A click on the frame or an empty part of a box does nothing.
    if (!item) return {};
    // One Esc for each level that lies inside the clicked one: with two levels open, a click in
    // the outer one begins with one Esc.
    MouseKeys standsFor(menu.openPath.size() - 1 - depth, Esc);
    if (const auto hinted = HintedKey(level.items[*item].name)) {
      standsFor.push_back(*hinted);
      return standsFor;
    }
    const std::uint8_t next =
        level.orientation == Orientation::Horizontal ? keys::Right : keys::Down;
    // Home gives a known starting point, then one step per item: the third item of a box becomes
    // Home, Down, Down, Enter.
    standsFor.push_back(Extended(keys::Home));
    standsFor.insert(standsFor.end(), *item, Extended(next));
    standsFor.push_back(Plain(keys::Enter));
    return standsFor;
  }
  // A click outside all open boxes acts as Esc: it closes the innermost level, or leaves the menu
  // when only the root is open.
  return {Esc};
}

// The order of the tests sets the priority: an extra ending key wins over Enter, Esc and select
// letters with the same code, and ends the menu on the current item.
MenuServices::Step MenuServices::HandleKey(Menu& menu, std::uint8_t key, std::uint8_t& endingKey) {
  if (key == keys::Extended) {
    const Step step = HandleExtendedKey(menu, services_.ReadKeyChar());
    // The help key is reported as Enter, as if the help item had been chosen in the menu.
    if (step == Step::ChooseHelp) endingKey = keys::Enter;
    return step;
  }
  if (menu.extraEndingKeys.find(static_cast<char>(key)) != std::string::npos) {
    endingKey = key;
    return Step::Choose;
  }
  if (key == keys::Enter) return Enter(menu, endingKey);
  if (key == keys::Esc) {
    if (menu.openPath.size() == 1) {
      endingKey = keys::Esc;
      return Step::Choose;
    }
    CloseLevel(menu);
    return Step::Continue;
  }
  if (key < 32 || key > 127) return Step::Continue;

  MenuLevel& level = *menu.openPath.back();
  const int wanted = std::tolower(key);
  // The first item with the letter wins. The highlight moves before Enter, which acts on the
  // highlighted item.
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    if (SelectLetter(level.items[i]) == wanted) {
      MoveHighlight(menu, level, i);
      return Enter(menu, endingKey);
    }
  }
  return Step::Continue;
}

MenuServices::Step MenuServices::HandleExtendedKey(Menu& menu, std::uint8_t scan) {
  if (scan == keys::F1 && menu.helpItem) return Step::ChooseHelp;
  MenuLevel& level = *menu.openPath.back();
  const std::size_t count = level.items.size();
  const bool horizontal = level.orientation == Orientation::Horizontal;
  switch (scan) {
    case keys::Up:
    case keys::Down:
      // In a bar, Up and Down do not move but open the pull-down of the highlighted item.
      if (horizontal) {
        OpenSubLevelOfHighlighted(menu, level);
      } else {
        const std::size_t h = level.highlighted;
        MoveHighlight(menu, level, scan == keys::Up ? Previous(h, count) : Next(h, count));
      }
      break;
    case keys::Left:
    case keys::Right: {
      MenuLevel* const parent =
          menu.openPath.size() > 1 ? menu.openPath[menu.openPath.size() - 2] : nullptr;
      MenuLevel* moveIn = &level;
      // In a box that does not hang under a bar, Left and Right both open the highlighted item's
      // sub-level.
      if (!horizontal) {
        if (parent == nullptr || parent->orientation != Orientation::Horizontal) {
          OpenSubLevelOfHighlighted(menu, level);
          break;
        }
        // A pull-down under the bar follows the bar's highlight.
        CloseLevel(menu);
        // The pull-down is closed before the bar's highlight moves. The other way round, restoring
        // its saved cells could bring back the old help text or old bar cells.
        moveIn = parent;
      }
      const std::size_t h = moveIn->highlighted;
      const std::size_t n = moveIn->items.size();
      MoveHighlight(menu, *moveIn, scan == keys::Left ? Previous(h, n) : Next(h, n));
      // Only a move that began in a pull-down opens the neighbour's; moving in the bar itself
      // leaves the boxes closed.
      if (!horizontal) OpenSubLevelOfHighlighted(menu, *moveIn);
      break;
    }
    case keys::Home: MoveHighlight(menu, level, 0); break;
    case keys::End: MoveHighlight(menu, level, count - 1); break;
    default: break;
  }
  return Step::Continue;
}

MenuServices::Step MenuServices::Enter(Menu& menu, std::uint8_t& endingKey) {
  MenuLevel& level = *menu.openPath.back();
  if (HasSubLevel(level.items[level.highlighted])) {
    OpenSubLevelOfHighlighted(menu, level);
    return Step::Continue;
  }
  endingKey = keys::Enter;
  return Step::Choose;
}

void MenuServices::OpenSubLevelOfHighlighted(Menu& menu, MenuLevel& level) {
  MenuItem& item = level.items[level.highlighted];
  if (HasSubLevel(item)) OpenLevel(menu, *item.subLevel);
}

// The cells are saved before anything is drawn, then the inside, the frame, the items and the help
// row are painted in that order, because the fill would wipe out the names. The highlight is not
// reset, so a level opened again starts on the item where it was left.
void MenuServices::OpenLevel(Menu& menu, MenuLevel& level) {
  const Rectangle box = BoxOf(level);
  CellBuffer& cells = services_.Cells();
  level.savedCells.clear();
  for (int row = box.top; row <= box.bottom; ++row) {
    for (int column = box.left; column <= box.right; ++column) {
      if (CellBuffer::Contains(row, column)) {
        level.savedCells.push_back({row, column, cells.At(row, column)});
      }
    }
  }
  // The help row is saved over its full width; a row outside the screen means that the level has
  // none.
  if (CellBuffer::Contains(level.helpRow, 1)) {
    for (int column = 1; column <= ScreenColumns; ++column) {
      level.savedCells.push_back({level.helpRow, column, cells.At(level.helpRow, column)});
    }
  }

  const MenuColours& colours = level.colours;
  for (int row = box.top + 1; row < box.bottom; ++row) {
    for (int column = box.left + 1; column < box.right; ++column) {
      PutCell(row, column, ' ', colours.items);
    }
  }
  // The level's frame set becomes the current one, for the frame and for
  // every window defined from now on.
  services_.currentFrameSet = level.boxChars;
  services_.DrawBox(box.left, box.top, box.right, box.bottom, colours.frame, colours.header,
                    level.header);

  for (std::size_t i = 0; i < level.items.size(); ++i) DrawItem(menu, level, i);
  DrawHelpRow(level);
  level.open = true;
  menu.openPath.push_back(&level);
}

// Closes the innermost level only. The cells come back as they were when the level opened, so
// anything drawn on them since then is lost, and levels must close in the reverse order of
// opening.
void MenuServices::CloseLevel(Menu& menu) {
  MenuLevel& level = *menu.openPath.back();
  CellBuffer& cells = services_.Cells();
  for (auto saved = level.savedCells.rbegin(); saved != level.savedCells.rend(); ++saved) {
    cells.At(saved->row, saved->column) = saved->cell;
  }
  level.savedCells.clear();
  level.open = false;
  menu.openPath.pop_back();
}

// highlighted is changed before drawing, because DrawItem compares against it to pick the colours.
// Only the two items concerned and the help row are repainted.
void MenuServices::MoveHighlight(const Menu& menu, MenuLevel& level, std::size_t item) {
  if (item == level.highlighted || item >= level.items.size()) return;
  const std::size_t previous = level.highlighted;
  level.highlighted = item;
  DrawItem(menu, level, previous);
  DrawItem(menu, level, item);
  DrawHelpRow(level);
}

void MenuServices::DrawItem(const Menu& menu, const MenuLevel& level, std::size_t index) {
  const MenuItem& item = level.items[index];
  const Rectangle box = BoxOf(level);
  const bool highlighted = index == level.highlighted;
  int row = 0;
  int column = 0;
  std::string text;
  int letterOffset = item.selectPosition - 1;
  if (level.orientation == Orientation::Horizontal) {
    row = level.top + 1;
    column = level.left + item.displayPosition;
    text = item.name;
  } else {
    // The item fills the box's inside: a blank, the name, blanks.
    row = level.top + item.displayPosition;
    column = level.left + 1;
    text = " " + item.name;
    // Pads up to the last column before the right frame: with column 11 and the frame at 17 the
    // text is 6 characters long. A name longer than a box cut at the screen edge is left whole,
    // and the loop below skips what does not fit.
    text.resize(static_cast<std::size_t>(std::max(box.right - column, Length(text))), ' ');
    ++letterOffset;
  }
  // An item whose row is not inside the frame is not drawn, and the hook is not called for it.
  if (row <= box.top || row >= box.bottom) return;
  const Attribute attribute = highlighted ? level.colours.highlighted : level.colours.items;
  for (int i = 0; i < Length(text); ++i) {
    const int at = column + i;
    if (at <= box.left || at >= box.right) continue;
    // The test for a positive position matters in boxes: without a select letter the offset is 0
    // there and would colour the leading blank.
    const bool letter = !highlighted && item.selectPosition > 0 && i == letterOffset;
    PutCell(row, at, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]),
            letter ? level.colours.selectLetter : attribute);
  }
  if (menu.hook) menu.hook(item);
}

// Paints the whole row each time, so a shorter text leaves nothing of a longer one; text beyond
// the last column is cut.
void MenuServices::DrawHelpRow(const MenuLevel& level) {
  if (!CellBuffer::Contains(level.helpRow, 1) || level.items.empty()) return;
  const std::string& help = level.items[level.highlighted].helpText;
  for (int column = 1; column <= ScreenColumns; ++column) {
    const auto i = static_cast<std::size_t>(column - 1);
    PutCell(level.helpRow, column, i < help.size() ? static_cast<std::uint8_t>(help[i]) : ' ',
            level.colours.helpRow);
  }
}

// Cells off the screen are dropped silently, so callers may draw a level that reaches past an
// edge.
void MenuServices::PutCell(int row, int column, std::uint8_t character, Attribute attribute) {
  if (CellBuffer::Contains(row, column)) {
    services_.Cells().At(row, column) = Cell{character, attribute};
  }
}

}  // namespace luntar::screen
