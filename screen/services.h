#pragma once
// Screen, keyboard and window services: everything the program draws goes
// into one cell buffer, which reaches the terminal whenever the program waits.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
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
  Attribute textAttribute = 0x07;
  MenuBoxChars frameSet = InitialFrameSet;
  CursorState cursor;
};

struct SavedCell {
  int row, column;
  Cell cell;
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
  std::vector<Cell> coveredCells;   // the outer rectangle's cells, row by row
  std::vector<Cell> ownContents;    // with keepContents, saved at removal
  std::vector<SavedCell> shadowCells;
  bool shown = false;
  bool shownBefore = false;
  SavedScreenState savedState;
};

using WindowHandle = WindowRecord*;  // nullptr is "no window"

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
  void ClearScreen();                 // the current window, in the text attribute; cursor to its top-left

  // --- time and keys ---
  void Pause(std::uint16_t milliseconds);  // presents, then sleeps
  // Presents, then waits for a key. An extended key gives 0, then its scan
  // code at the next call. Ctrl-C gives 3, or throws CtrlBreakStop while
  // StopOnCtrlBreak is on.
  std::uint8_t ReadKeyChar();
  void Beep();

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
  // Creates a hidden window. A window already in `window` that is hidden is
  // released first, so screens can be defined any number of times. False for
  // a rectangle that is empty or does not fit the screen; then `window` is nullptr.
  bool DefineWindow(WindowHandle& window, int left, int top, int right, int bottom, bool framed,
                    bool clearOnShow, bool keepContents, Attribute windowAttribute,
                    Attribute frameAttribute, Attribute headerAttribute, std::string_view header);
  // False, changing nothing, for nullptr, a window already shown or a handle
  // these services did not make.
  bool PopUpWindow(WindowHandle window);
  // Removes the top window and returns it; nullptr when no window is shown,
  // or when the window's handle was defined anew while it was shown (the
  // record is released then).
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
  Attribute textAttribute_ = 0x07;
  Rectangle currentWindow_;
  std::vector<WindowRecord*> stack_;
  std::list<std::unique_ptr<WindowRecord>> windows_;
  int pendingScan_ = -1;  // the scan code still owed after a 0
  // Shown windows whose handle was defined anew: released when popped down.
  std::vector<const WindowRecord*> replacedWhileShown_;

  bool Owns(const WindowRecord* window) const;
  void Release(const WindowRecord* window);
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
