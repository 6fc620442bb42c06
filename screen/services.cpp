/*
 * Keeps the text screen in a cell buffer and layers windows, keys and mouse events on top of it.
 * Drawing changes only the buffer; the terminal gets it from Present, which also runs before a
 * pause and before waiting for a key. Windows form a stack: popping one up saves the screen state
 * and the cells it covers, popping down puts them back, so they come down in reverse order. Unless
 * a translator is set, the top window decides which keys a mouse event stands for, and these join
 * the queue of typed ones. The window records are owned here; a program holds handles.
 */
#include "screen/services.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "screen/key_hints.h"

namespace luntar::screen {
namespace {

Cell& CellAtIndex(CellBuffer& cells, std::int64_t index) {
  const ScreenPosition position = PositionInReadingOrder(index);
  return cells.At(position.row, position.column);
}

bool FitsScreen(const Rectangle& r) {
  return r.left >= 1 && r.left <= r.right && r.right <= ScreenColumns && r.top >= 1 &&
         r.top <= r.bottom && r.bottom <= ScreenRows;
}

// Copies row by row without clipping, so the rectangle must lie on the screen; DefineWindow checks
// that with FitsScreen. RestoreRectangle reads the cells back in the same order and needs the same
// rectangle.
std::vector<Cell> SaveRectangle(const CellBuffer& cells, const Rectangle& r) {
  std::vector<Cell> saved;
  saved.reserve(static_cast<std::size_t>((r.right - r.left + 1) * (r.bottom - r.top + 1)));
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int column = r.left; column <= r.right; ++column) saved.push_back(cells.At(row, column));
  }
  return saved;
}

void RestoreRectangle(CellBuffer& cells, const Rectangle& r, const std::vector<Cell>& saved) {
  auto next = saved.begin();
  for (int row = r.top; row <= r.bottom && next != saved.end(); ++row) {
    for (int column = r.left; column <= r.right && next != saved.end(); ++column) {
      cells.At(row, column) = *next++;
    }
  }
}

// The two columns right of the window from its second row down, then the
// row below it shifted two columns right: the shadow of a light from the
// top left.
std::vector<SavedCell> SaveShadow(const CellBuffer& cells, const Rectangle& outer) {
  // For a window on columns 10 to 20 and rows 5 to 8, this saves columns 21 and 22 of rows 6 to 8,
  // then columns 12 to 22 of row 9: 17 cells, none of them twice and none inside the window.
  std::vector<SavedCell> saved;
  const auto keep = [&](int row, int column) {
    if (CellBuffer::Contains(row, column)) saved.push_back({row, column, cells.At(row, column)});
  };
  for (int row = outer.top + 1; row <= outer.bottom; ++row) {
    keep(row, outer.right + 1);
    keep(row, outer.right + 2);
  }
  for (int column = outer.left + 2; column <= outer.right + 2; ++column) {
    keep(outer.bottom + 1, column);
  }
  return saved;
}

using namespace colours;

// The attributes a monochrome display shows, one per look.
constexpr Attribute MonochromeHidden = Colours(Black, Black);
constexpr Attribute MonochromeNormal = Colours(LightGrey, Black);
constexpr Attribute MonochromeReverse = Colours(Black, LightGrey);
constexpr Attribute MonochromeUnderline = Colours(Blue, Black);

}  // namespace

Services::Services(Terminal& terminal) : terminal_(terminal) {
  textAttribute_ = static_cast<Attribute>(cells_.At(cursor_.row, cursor_.column).attribute &
                                          ~attribute_bits::Blink);
}

// --- writing ---

void Services::WriteAt(std::string_view text, int row, int column, Attribute attribute) {
  // Row and column count from 1 inside the current window: with its top at 5, row 1 is screen row
  // 5. Text is not cut at the window's right edge but runs on in reading order.
  WriteAtAbsolute(text, currentWindow_.top + row - 1, currentWindow_.left + column - 1,
                  MapAttribute(attribute));
}

// Stores the attribute as given, so a caller maps it first. Characters before the first cell are
// skipped and those past the last are dropped: with start at -2, "ABCD" puts C in the first cell.
void Services::WriteAtAbsolute(std::string_view text, int row, int column, Attribute attribute) {
  const std::int64_t start = ReadingOrderIndex(row, column);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::int64_t index = start + static_cast<std::int64_t>(i);
    if (index >= ScreenCells) break;
    if (index >= 0) {
      CellAtIndex(cells_, index) = Cell{static_cast<std::uint8_t>(text[i]), attribute};
    }
  }
}

// Recolours cells and leaves their characters alone. A zero or negative count paints nothing,
// because the loop condition fails at once.
void Services::PaintCells(std::int16_t count, int row, int column, Attribute attribute) {
  const std::int64_t start = ReadingOrderIndex(row, column);
  for (std::int64_t index = start; index < start + count && index < ScreenCells; ++index) {
    if (index >= 0) CellAtIndex(cells_, index).attribute = attribute;
  }
}

void Services::SetTextBackground(int value) {
  // Only the low three bits of value count, so 9 acts as 1. Setting 5 on 0x1E gives 0x5E: the
  // foreground stays.
  textAttribute_ = static_cast<Attribute>((textAttribute_ & ~attribute_bits::Background) |
                                          ((value & 7) << attribute_bits::BackgroundShift));
}

// Clears the current window, not the whole screen, with the current text attribute; both must
// therefore be set before the call, as PopUpWindow does.
void Services::ClearScreen() {
  for (int row = currentWindow_.top; row <= currentWindow_.bottom; ++row) {
    for (int column = currentWindow_.left; column <= currentWindow_.right; ++column) {
      cells_.At(row, column) = Cell{' ', textAttribute_};
    }
  }
  MoveCursor(currentWindow_.top, currentWindow_.left);
}

// --- time and keys ---

void Services::Present() { terminal_.Present(cells_, cursor_); }

void Services::Pause(std::uint16_t milliseconds) {
  Present();
  terminal_.Sleep(milliseconds);
}

// Hands out one byte per call. An extended key takes two calls, first keys::Extended and then its
// scan code, and the screen is presented only once the queue is empty. A mouse event may stand for
// no key, in which case the loop waits again.
std::uint8_t Services::ReadKeyChar() {
  for (;;) {
    if (!pendingCodes_.empty()) {
      const std::uint8_t code = pendingCodes_.front();
      pendingCodes_.pop_front();
      return code;
    }
    Present();
    const KeyPress key = terminal_.ReadKey();
    if (key.IsMouse()) {
      for (const KeyPress& standsFor : MouseKeysFor(key)) Owe(standsFor);
      continue;
    }
    // Thrown before the key is queued, so no Ctrl-C code is left over for a later read.
    if (key.code == keys::CtrlC && StopOnCtrlBreak) throw CtrlBreakStop{};
    Owe(key);
  }
}

void Services::Owe(const KeyPress& key) {
  pendingCodes_.push_back(key.code);
  if (key.code == keys::Extended) pendingCodes_.push_back(key.scan);
}

void Services::Beep() { terminal_.Beep(); }

// --- mouse ---

MouseKeys Services::MouseKeysFor(const KeyPress& event) const {
  // A translator replaces the window rules entirely: if it returns no keys, the event is dropped
  // and WindowMouseKeys is not tried.
  return mouseTranslator_ ? mouseTranslator_(event) : WindowMouseKeys(event);
}

MouseKeys Services::WindowMouseKeys(const KeyPress& event) const {
  const MouseTargets& targets = TopMouseTargets();
  const bool overWindow = !stack_.empty() && Contains(stack_.back()->outer, event.at);
  switch (event.mouse) {
    case MouseAction::LeftClick:
      // Click targets are tried in the order they were added and the first hit wins. They come
      // before the Esc rule, so a click beside the window means Esc only where no target lies.
      for (const MouseTargets::Click& click : targets.clicks) {
        if (Contains(click.area, event.at)) return {click.key};
      }
      if (!overWindow) return {Plain(keys::Esc)};
      return {};
    case MouseAction::WheelUp:
    case MouseAction::WheelDown:
      if (!overWindow || !targets.wheelTurns) return {};
      return {event.mouse == MouseAction::WheelUp ? targets.wheelUp : targets.wheelDown};
    case MouseAction::None: break;
  }
  return {};
}

// Returns the previous translator so that a caller can put it back when done; an empty one brings
// back the window rules.
MouseTranslator Services::SetMouseTranslator(MouseTranslator translator) {
  return std::exchange(mouseTranslator_, std::move(translator));
}

// Targets belong to the window on top, or to the bare screen when no window is up. Those of a
// covered window are thus out of reach until it is on top again.
MouseTargets& Services::TopMouseTargets() {
  return stack_.empty() ? screenMouse_ : stack_.back()->mouse;
}

const MouseTargets& Services::TopMouseTargets() const {
  return stack_.empty() ? screenMouse_ : stack_.back()->mouse;
}

void Services::AddClickTarget(int row, int column, int length, KeyPress key) {
  if (length <= 0) return;
  const int top = currentWindow_.top + row - 1;
  const int left = currentWindow_.left + column - 1;
  // Both ends are inclusive: in a window with left at 11, column 3 and length 5 cover screen
  // columns 13 to 17.
  const MouseTargets::Click click{Rectangle{left, top, left + length - 1, top}, key};
  std::vector<MouseTargets::Click>& clicks = TopMouseTargets().clicks;
  // Skipping an equal target keeps the list from growing when the same hint is drawn again.
  if (std::find(clicks.begin(), clicks.end(), click) == clicks.end()) clicks.push_back(click);
}

void Services::WriteHint(std::string_view text, int row, int column, Attribute attribute) {
  WriteAt(text, row, column, attribute);
  if (const auto key = HintedKey(text)) AddClickTarget(row, column, VisibleLength(text), *key);
}

void Services::SetWheelKeys(KeyPress up, KeyPress down) {
  MouseTargets& targets = TopMouseTargets();
  targets.wheelTurns = true;
  targets.wheelUp = up;
  targets.wheelDown = down;
}

// --- cursor ---

void Services::ShowLineCursor() { cursor_.shape = CursorShape::Line; }
void Services::ShowBlockCursor() { cursor_.shape = CursorShape::Block; }
void Services::HideCursor() { cursor_.shape = CursorShape::Hidden; }

// Takes screen coordinates, unlike WriteAt: no window offset is added.
void Services::MoveCursor(int row, int column) {
  cursor_.row = row;
  cursor_.column = column;
}

// --- attributes and boxes ---

// Monochrome gives each look of MonochromeLookOf its own attribute: hidden
// (0x00), normal (0x07), bright (0x0F), underline (0x01, bright 0x09) and
// reverse (0x70, bright 0x78), blink kept. So the menu's highlight, yellow on
// blue (0x1E -> 0x0F), stands apart from its items, yellow on magenta
// (0x5E -> 0x78), and from items on black (0x03 -> 0x07). Every result maps
// to itself, so mapping twice is harmless.
Attribute Services::MapAttribute(Attribute attribute) const {
  if (terminal_.Colours() == ColourMode::Colour) return attribute;
  const MonochromeLook look = MonochromeLookOf(attribute);
  Attribute mapped = MonochromeNormal;
  // The order matters: hidden wins over reverse, and reverse over underline, so each attribute
  // gets exactly one base look before bright and blink are added.
  if (look.hidden) {
    mapped = MonochromeHidden;
  } else if (look.reverse) {
    mapped = MonochromeReverse;
  } else if (look.underline) {
    mapped = MonochromeUnderline;
  }
  if (look.bright) mapped |= attribute_bits::Bright;  // never with hidden
  if (look.blink) mapped |= attribute_bits::Blink;
  return mapped;
}

// Works in screen coordinates with attributes that are already mapped, and takes its characters
// from currentFrameSet, which must be set beforehand. Cells off the screen are left out.
void Services::DrawBox(int left, int top, int right, int bottom, Attribute frameAttribute,
                       Attribute headerAttribute, std::string_view header) {
  if (left > right || top > bottom) return;
  const auto put = [this](int row, int column, std::uint8_t character, Attribute attribute) {
    if (CellBuffer::Contains(row, column)) cells_.At(row, column) = Cell{character, attribute};
  };
  const MenuBoxChars& set = currentFrameSet;
  const auto drawEdgeRow = [&](int row, std::uint8_t leftCorner, std::uint8_t rightCorner) {
    put(row, left, leftCorner, frameAttribute);
    for (int column = left + 1; column < right; ++column) {
      put(row, column, set.horizontal, frameAttribute);
    }
    put(row, right, rightCorner, frameAttribute);
  };
  drawEdgeRow(top, set.topLeft, set.topRight);
  for (int row = top + 1; row < bottom; ++row) {
    put(row, left, set.vertical, frameAttribute);
    put(row, right, set.vertical, frameAttribute);
  }
  drawEdgeRow(bottom, set.bottomLeft, set.bottomRight);

  const int width = right - left + 1;
  // Two columns are held back so that the header never overwrites the corners. The max matters for
  // a box one column wide, where -1 cast to size_t would let the whole header through.
  const std::string_view shown = header.substr(0, static_cast<std::size_t>(std::max(0, width - 2)));
  const int length = static_cast<int>(shown.size());
  // An odd remainder goes to the right: 5 characters in a width of 20 leave 7 columns before them
  // and 8 after.
  const int start = left + (width - length) / 2;
  for (int i = 0; i < length; ++i) {
    put(top, start + i, static_cast<std::uint8_t>(shown[static_cast<std::size_t>(i)]),
        headerAttribute);
  }
}

// --- windows ---

bool Services::Owns(const WindowRecord* window) const {
  // Compares addresses without reading through the pointer, so callers can test a handle before
  // using it; null gives false.
  return window != nullptr &&
         std::any_of(windows_.begin(), windows_.end(),
                     [window](const auto& owned) { return owned.get() == window; });
}

void Services::Release(const WindowRecord* window) {
  windows_.remove_if([window](const auto& owned) { return owned.get() == window; });
  std::erase(releasedWhileShown_, window);
}

void Services::ReleaseWindow(WindowHandle& window) {
  // Once the handle is cleared the program can no longer reach the record,
  // so it is ours to release (at once, or when it comes down).
  if (Owns(window)) {
    // A shown record must outlive its handle: stack_ still points to it, and it holds the cells
    // and state that PopDownWindow has to put back.
    if (window->shown) {
      if (std::find(releasedWhileShown_.begin(), releasedWhileShown_.end(), window) ==
          releasedWhileShown_.end()) {
        releasedWhileShown_.push_back(window);
      }
    } else {
      Release(window);
    }
  }
  window = nullptr;
}

bool Services::DefineWindow(WindowHandle& window, const WindowSpec& spec) {
  // The old window is let go before the new bounds are checked, so after a false return the handle
  // is null.
  ReleaseWindow(window);
  const Rectangle outer{spec.left, spec.top, spec.right, spec.bottom};
  if (!FitsScreen(outer)) return false;

  auto record = std::make_unique<WindowRecord>();
  record->outer = outer;
  // A frame needs at least three columns and three rows, or nothing would be left inside: columns
  // 10 to 12 leave just column 11. A smaller window goes without a frame.
  record->framed = spec.framed && outer.right - outer.left >= 2 && outer.bottom - outer.top >= 2;
  record->inner = record->framed
                      ? Rectangle{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1}
                      : outer;
  record->clearOnShow = spec.clearOnShow;
  record->keepContents = spec.keepContents;
  // Attributes are mapped once here, so that popping up can write them straight into the cells.
  record->windowAttribute = MapAttribute(spec.windowAttribute);
  record->frameAttribute = MapAttribute(spec.frameAttribute);
  record->headerAttribute = MapAttribute(spec.headerAttribute);
  record->header = std::string(spec.header);
  record->frameSet = currentFrameSet;
  record->hasShadow =
      WindowShadows && outer.right <= ScreenColumns - 2 && outer.bottom <= ScreenRows - 1;
  record->shadowAttribute = MapAttribute(WindowShadowAttribute);
  record->recordedCursor = CursorState{cursor_.shape, record->inner.top, record->inner.left};

  // The handle is taken before the move, which leaves record empty. The record itself stays where
  // it is on the heap.
  window = record.get();
  windows_.push_back(std::move(record));
  return true;
}

bool Services::PopUpWindow(WindowHandle window) {
  // Showing a window twice would overwrite its saved cells and state with its own picture, and the
  // screen below would be lost.
  if (!Owns(window) || window->shown) return false;
  stack_.push_back(window);
  window->savedState = SavedScreenState{currentWindow_, textAttribute_, currentFrameSet, cursor_};
  window->coveredCells = SaveRectangle(cells_, window->outer);
  window->shadowCells.clear();
  if (window->hasShadow) window->shadowCells = SaveShadow(cells_, window->outer);

  // Set before any drawing: DrawBox reads the frame set, and ClearScreen reads the attribute and
  // the window bounds.
  textAttribute_ = window->windowAttribute;
  currentFrameSet = window->frameSet;
  currentWindow_ = window->inner;

  if (window->keepContents && window->shownBefore) {
    RestoreRectangle(cells_, window->outer, window->ownContents);
  } else {
    // The contents are to be written afresh, so old click targets and wheel keys go. In the branch
    // above they stay with the picture they belong to.
    window->mouse = MouseTargets{};
    const Rectangle& outer = window->outer;
    if (window->framed) {
      DrawBox(outer.left, outer.top, outer.right, outer.bottom, window->frameAttribute,
              window->headerAttribute, window->header);
    }
    if (window->clearOnShow) ClearScreen();
  }
  // Only the attribute changes, so the text under the shadow stays readable.
  for (const SavedCell& shadow : window->shadowCells) {
    cells_.At(shadow.row, shadow.column).attribute = window->shadowAttribute;
  }

  // Comes after the drawing because ClearScreen moves the cursor as well.
  cursor_ = window->recordedCursor;
  window->shown = true;
  window->shownBefore = true;
  return true;
}

WindowHandle Services::PopDownWindow() {
  if (stack_.empty()) return nullptr;
  WindowRecord* window = stack_.back();

  // Must come before the covered cells are restored, which overwrites the window's picture.
  if (window->keepContents) window->ownContents = SaveRectangle(cells_, window->outer);
  window->recordedCursor.shape = cursor_.shape;
  // A window cleared on each show starts again at its top left corner; any other resumes where its
  // cursor stood. The shape is kept in both cases.
  if (window->clearOnShow) {
    window->recordedCursor.row = window->inner.top;
    window->recordedCursor.column = window->inner.left;
  } else {
    window->recordedCursor.row = cursor_.row;
    window->recordedCursor.column = cursor_.column;
  }

  for (const SavedCell& shadow : window->shadowCells) {
    cells_.At(shadow.row, shadow.column) = shadow.cell;
  }
  RestoreRectangle(cells_, window->outer, window->coveredCells);

  const SavedScreenState& saved = window->savedState;
  currentWindow_ = saved.currentWindow;
  textAttribute_ = saved.textAttribute;
  currentFrameSet = saved.frameSet;
  cursor_ = saved.cursor;

  stack_.pop_back();
  window->shown = false;
  // The handle was given up while the window was up, so the record is destroyed now, after it has
  // left the stack, and null is returned in place of a dangling pointer.
  if (std::find(releasedWhileShown_.begin(), releasedWhileShown_.end(), window) !=
      releasedWhileShown_.end()) {
    Release(window);
    return nullptr;
  }
  return window;
}

}  // namespace luntar::screen
