#pragma once
// Screen, keyboard and window services: everything the program draws goes
// into one cell buffer, which reaches the terminal whenever the program waits.

#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/terminal.h"
#include "screen/types.h"

namespace luntar::screen {

struct Rectangle {
  int left = 1, top = 1, right = ScreenColumns, bottom = ScreenRows;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

// What a window puts back when it is removed.
struct SavedScreenState {
  Rectangle currentWindow;
  Attribute textAttribute = PlainAttribute;
  MenuBoxChars frameSet = InitialFrameSet;
  CursorState cursor;
};

struct SavedCell {
  int row, column;
  Cell cell;
};

constexpr bool Contains(const Rectangle& r, const ScreenPosition& at) {
  return at.column >= r.left && at.column <= r.right && at.row >= r.top && at.row <= r.bottom;
}

// The keys that one mouse event stands for, in the order they act; none
// when the event means nothing where it happened.
using MouseKeys = std::vector<KeyPress>;
// Turns a mouse event into its keys, for a layer that knows what the screen
// shows (the menu, a question).
using MouseTranslator = std::function<MouseKeys(const KeyPress& event)>;

// Where the mouse means a key in one window (or on the bare screen): texts
// that a click stands for, and what the wheel over it does.
struct MouseTargets {
  struct Click {
    Rectangle area;
    KeyPress key;
    friend bool operator==(const Click&, const Click&) = default;
  };
  std::vector<Click> clicks;
  bool wheelTurns = false;
  KeyPress wheelUp{}, wheelDown{};
};

struct WindowRecord {
  Rectangle outer;
  Rectangle inner;  // one cell smaller on each side when framed
  bool framed = false;
  bool clearOnShow = false;
  bool keepContents = false;
  Attribute windowAttribute = 0, frameAttribute = 0, headerAttribute = 0;  // mapped at definition
  std::string header;
  MenuBoxChars frameSet = InitialFrameSet;  // copied at definition
  bool hasShadow = false;
  Attribute shadowAttribute = 0;  // mapped at definition
  CursorState recordedCursor;
  std::vector<Cell> coveredCells;  // the outer rectangle's cells, row by row
  std::vector<Cell> ownContents;   // with keepContents, saved at removal
  std::vector<SavedCell> shadowCells;
  bool shown = false;
  bool shownBefore = false;
  SavedScreenState savedState;
  MouseTargets mouse;  // belongs to what the window shows: cleared when it is drawn anew
};

using WindowHandle = WindowRecord*;  // nullptr is "no window"

// A window as the program defines it: its outer rectangle in screen columns
// and rows (frame included), how it is shown and removed, its colours and
// its header. Built with designated initialisers, so that each value is
// named where it is given.
struct WindowSpec {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool framed = false;        // a frame needs 3 columns and 3 rows, else there is none
  bool clearOnShow = false;   // the inside is cleared whenever it is drawn anew
  bool keepContents = false;  // removed, it keeps what it shows, and shows it again
  Attribute windowAttribute = 0, frameAttribute = 0, headerAttribute = 0;
  std::string_view header = {};  // centred on the top of the frame
};

class Services {
 public:
  explicit Services(Terminal& terminal);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // --- writing ---
  // From (row, column) of the current window, (1, 1) its top-left inner cell,
  // in MapAttribute(attribute). Runs on into the next screen row; a text that
  // would pass the last cell of the screen is cut there.
  void WriteAt(std::string_view text, int row, int column, Attribute attribute);
  // From that screen position, attribute unmapped.
  void WriteAtAbsolute(std::string_view text, int row, int column, Attribute attribute);
  // Sets the attribute of count cells from that screen position in reading order.
  void PaintCells(std::int16_t count, int row, int column, Attribute attribute);
  void SetTextBackground(int value);  // bits 4-6 of the text attribute := value mod 8
  void ClearScreen();  // the current window, in the text attribute; cursor to its top-left

  // --- time and keys ---
  void Pause(std::uint16_t milliseconds);  // presents, then sleeps
  // Presents, then waits for a key. An extended key gives 0, then its scan
  // code at the next call. Ctrl-C gives 3, or throws CtrlBreakStop while
  // StopOnCtrlBreak is on. A mouse event gives the keys it stands for (see
  // MouseKeysFor), one code at a time, and nothing when it stands for none;
  // so no reader ever sees the mouse itself.
  std::uint8_t ReadKeyChar();
  void Beep();

  // --- mouse ---
  // What a mouse event stands for: what the installed translator says, and
  // without one the window rules (WindowMouseKeys).
  MouseKeys MouseKeysFor(const KeyPress& event) const;
  // The window rules. With a window shown, its own targets first; then a
  // left click outside the window is Esc, and the wheel over it gives the
  // window's wheel keys. With none shown, the screen's targets, and a click
  // anywhere else is Esc. Everything else stands for no key.
  MouseKeys WindowMouseKeys(const KeyPress& event) const;
  // Installs a translator and returns the one it replaces (see MouseTranslatorScope).
  MouseTranslator SetMouseTranslator(MouseTranslator translator);
  // While the top window is shown, a left click on `length` cells from
  // (row, column) of the current window stands for `key`. Adding a target
  // that is there already changes nothing.
  void AddClickTarget(int row, int column, int length, KeyPress key);
  // WriteAt, and when the text is a key hint, a click on it stands for that
  // key (screen/key_hints.h).
  void WriteHint(std::string_view text, int row, int column, Attribute attribute);
  // While the top window is shown, the wheel over it stands for these keys.
  void SetWheelKeys(KeyPress up, KeyPress down);
  bool MouseReports() const { return terminal_.MouseReports(); }

  // --- cursor ---
  void ShowLineCursor();
  void ShowBlockCursor();
  void HideCursor();
  CursorState Cursor() const { return cursor_; }
  void SetCursor(const CursorState& cursor) { cursor_ = cursor; }
  void MoveCursor(int row, int column);  // screen position, shape kept

  // --- attributes and boxes ---
  Attribute MapAttribute(Attribute attribute) const;
  // Frame on the rectangle's border with the current frame set; interior
  // untouched. The attributes are used as given (callers pass mapped ones).
  void DrawBox(int left, int top, int right, int bottom, Attribute frameAttribute,
               Attribute headerAttribute, std::string_view header);

  // --- windows ---
  // Creates a hidden window; its attributes are mapped here, and it copies
  // the current frame set and the cursor shape. A window already in
  // `window` is released first (ReleaseWindow), so screens can be defined
  // any number of times. False for a rectangle that is empty or does not
  // fit the screen; then `window` is nullptr.
  bool DefineWindow(WindowHandle& window, const WindowSpec& spec);
  // Releases the window in `window`, which becomes nullptr: a hidden one at
  // once, a shown one when it is removed. A handle these services did not
  // make is only cleared.
  void ReleaseWindow(WindowHandle& window);
  // False, changing nothing, for nullptr, a window already shown or a handle
  // these services did not make.
  bool PopUpWindow(WindowHandle window);
  // Removes the top window and returns it; nullptr when no window is shown,
  // or when the window was released (or its handle defined anew) while it
  // was shown: the record goes then.
  WindowHandle PopDownWindow();

  // --- settings ---
  bool StopOnCtrlBreak = true;
  bool WindowShadows = false;
  Attribute WindowShadowAttribute = 7;
  MenuBoxChars currentFrameSet = InitialFrameSet;

  // --- state, for the menu and field services and for tests ---
  CellBuffer& Cells() { return cells_; }
  const CellBuffer& Cells() const { return cells_; }
  Attribute TextAttribute() const { return textAttribute_; }
  const Rectangle& CurrentWindow() const { return currentWindow_; }
  std::size_t WindowStackDepth() const { return stack_.size(); }
  std::size_t DefinedWindowCount() const { return windows_.size(); }
  Terminal& Term() { return terminal_; }
  void Present();  // shows the buffer now

 private:
  Terminal& terminal_;
  CellBuffer cells_;
  CursorState cursor_;
  Attribute textAttribute_ = PlainAttribute;
  Rectangle currentWindow_;
  std::vector<WindowRecord*> stack_;
  std::list<std::unique_ptr<WindowRecord>> windows_;
  std::deque<std::uint8_t> pendingCodes_;  // still owed: a scan code after a 0, a click's keys
  MouseTranslator mouseTranslator_;
  MouseTargets screenMouse_;  // while no window is shown
  // Shown windows released by the program: released here when popped down.
  std::vector<const WindowRecord*> releasedWhileShown_;

  bool Owns(const WindowRecord* window) const;
  MouseTargets& TopMouseTargets();
  const MouseTargets& TopMouseTargets() const;
  void Owe(const KeyPress& key);
  void Release(const WindowRecord* window);
};

// Installs a mouse translator for as long as it lives, and then puts back
// the one before.
class MouseTranslatorScope {
 public:
  MouseTranslatorScope(Services& services, MouseTranslator translator)
      : services_(services), previous_(services.SetMouseTranslator(std::move(translator))) {}
  MouseTranslatorScope(const MouseTranslatorScope&) = delete;
  MouseTranslatorScope& operator=(const MouseTranslatorScope&) = delete;
  ~MouseTranslatorScope() { services_.SetMouseTranslator(std::move(previous_)); }

 private:
  Services& services_;
  MouseTranslator previous_;
};

// Gives the cursor shape and position back when it leaves scope, whatever
// happens meanwhile (a stop by Ctrl-C included).
class CursorKeeper {
 public:
  explicit CursorKeeper(Services& services) : services_(services), saved_(services.Cursor()) {}
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;
  ~CursorKeeper() { services_.SetCursor(saved_); }

 private:
  Services& services_;
  CursorState saved_;
};

}  // namespace luntar::screen
