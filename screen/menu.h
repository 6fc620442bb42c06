#pragma once
// Pull-down menus: a tree of levels (a horizontal bar or vertical boxes), built
// once by the program and run any number of times; the open levels and the
// highlighted items stay on screen between runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/services.h"
#include "screen/types.h"

namespace luntar::screen {

enum class Orientation : std::uint8_t { Vertical = 0, Horizontal = 1 };

struct MenuLevel;

struct MenuItem {
  std::string name;
  int displayPosition = 0;  // column offset in a horizontal bar, row in a vertical box
  int selectPosition = 0;   // 1-based position of the select letter in the name, 0 for none
  ItemKey key = 0;
  std::string helpText;
  std::unique_ptr<MenuLevel> subLevel;
};

struct MenuLevel {
  int left = 1, top = 1, helpRow = 0;
  Orientation orientation = Orientation::Vertical;
  MenuBoxChars boxChars = SingleLineFrameSet;
  MenuColours colours{};  // mapped when the level is added
  std::string header;
  std::vector<MenuItem> items;
  std::size_t highlighted = 0;
  MenuLevel* parent = nullptr;
  // While the level is open: the cells it saved (box and help row).
  bool open = false;
  std::vector<SavedCell> savedCells;
};

// Called for each item as it is drawn; the program passes none.
using ItemTextHook = std::function<void(const MenuItem&)>;

struct Menu {
  std::unique_ptr<MenuLevel> root;
  std::string extraEndingKeys;
  ItemTextHook hook;
  std::optional<ItemKey> helpItem;   // what F1 chooses, from any level
  std::vector<MenuLevel*> openPath;  // the levels on screen, root first
  bool drawn = false;
};
using MenuHandle = Menu*;

class MenuServices {
 public:
  explicit MenuServices(Services& services) : services_(services) {}

  MenuHandle CreateMenu(std::string_view extraEndingKeys = {}, ItemTextHook hook = {});
  void AddSubMenu(int left, int top, int helpRow, Orientation orientation,
                  const MenuBoxChars& boxChars, const MenuColours& colours,
                  std::string_view header);
  void AddMenuItem(std::string_view name, int displayPosition, int selectPosition, ItemKey key,
                   std::string_view helpText);
  void EndSubMenu();
  void FinishMenu(MenuHandle menu);
  // F1, whatever level is open, chooses `key` as Enter on its item would,
  // and leaves the menu as it is (every program's help key).
  void SetHelpItem(MenuHandle menu, ItemKey key);
  // Lets the user choose; returns the chosen ItemKey and the key that ended
  // the choice (13 for Enter or a select letter, 27 for Esc on the root).
  // A left click does what the keys it stands for do (ClickKeys).
  ItemKey RunMenu(MenuHandle menu, std::uint8_t& endingKey);

  // The keys a left click at `at` stands for, with the menu as it is shown:
  // on an item of an open level, the Esc that close the levels above that
  // one, then the keys that highlight the item and Enter (as its select
  // letter would); on an item whose name is a key hint ("<ESC> Resume
  // Job"), the hinted key instead of the Enter. Inside a box elsewhere, no
  // key; outside every open box, Esc. Other mouse events stand for no key.
  static MouseKeys ClickKeys(const Menu& menu, const KeyPress& event);

  // The box a level covers on screen (frame included), after the rules of
  // the level's orientation, cut to the screen.
  static Rectangle BoxOf(const MenuLevel& level);

 private:
  enum class Step : std::uint8_t { Continue, Choose, ChooseHelp };

  Step HandleKey(Menu& menu, std::uint8_t key, std::uint8_t& endingKey);
  Step HandleExtendedKey(Menu& menu, std::uint8_t scan);
  Step Enter(Menu& menu, std::uint8_t& endingKey);
  void OpenSubLevelOfHighlighted(Menu& menu, MenuLevel& level);
  void OpenLevel(Menu& menu, MenuLevel& level);
  void CloseLevel(Menu& menu);
  void MoveHighlight(const Menu& menu, MenuLevel& level, std::size_t item);
  void DrawItem(const Menu& menu, const MenuLevel& level, std::size_t item);
  void DrawHelpRow(const MenuLevel& level);
  void PutCell(int row, int column, std::uint8_t character, Attribute attribute);

  Services& services_;
  std::vector<std::unique_ptr<Menu>> menus_;
  // Levels added where no item could own them; kept so building goes on.
  std::vector<std::unique_ptr<MenuLevel>> detachedLevels_;
  Menu* building_ = nullptr;
  MenuLevel* openLevel_ = nullptr;
};

}  // namespace luntar::screen
