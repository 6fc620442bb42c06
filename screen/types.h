#pragma once
// The screen model: an 80 x 25 buffer of code-page-437 characters and
// attribute bytes, the cursor, and the small value types shared by the
// window, menu and field services.

#include <array>
#include <cstdint>

namespace luntar::screen {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int ScreenCells = ScreenColumns * ScreenRows;

// A screen position: rows 1-25, columns 1-80.
struct ScreenPosition {
  int row = 1;
  int column = 1;
  friend bool operator==(const ScreenPosition&, const ScreenPosition&) = default;
};

// Cells in reading order, as in PC video memory: index 0 is row 1, column 1,
// and a text running past column 80 carries on at column 1 of the next row.
// The index of a position off the screen lies outside 0 to ScreenCells - 1.
constexpr std::int64_t ReadingOrderIndex(int row, int column) {
  return (std::int64_t{row} - 1) * ScreenColumns + (std::int64_t{column} - 1);
}
// The position of an index from 0 to ScreenCells - 1.
constexpr ScreenPosition PositionInReadingOrder(std::int64_t index) {
  return ScreenPosition{static_cast<int>(index / ScreenColumns) + 1,
                        static_cast<int>(index % ScreenColumns) + 1};
}

// Foreground in bits 0-3, background in bits 4-6, blink in bit 7.
using Attribute = std::uint8_t;

// The parts of an attribute byte. The foreground is a PC colour 0-7 and the
// bright bit; the background a PC colour 0-7 (black, blue, green, cyan,
// red, magenta, brown, light grey).
namespace attribute_bits {
inline constexpr Attribute ForegroundColour = 0x07;
inline constexpr Attribute Bright = 0x08;
inline constexpr Attribute Background = 0x70;
inline constexpr Attribute Blink = 0x80;
inline constexpr int BackgroundShift = 4;
}  // namespace attribute_bits

// The sixteen colours of the PC palette, in its order (not the ANSI order):
// the eight dark ones, which can also be backgrounds, then their bright
// twins. Their own namespace, for `using namespace screen::colours;` where
// attributes are named.
namespace colours {
// clang-format off
enum Colour : std::uint8_t {
  Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
  DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White,
};
// clang-format on

// `foreground` text on `background`: Colours(Yellow, Red) is 0x4E. A bright
// background does not exist (its bit is blink), so naming one fails to compile.
consteval Attribute Colours(Colour foreground, Colour background) {
  if (background > LightGrey) throw "only the eight dark colours can be a background";
  return static_cast<Attribute>(foreground | background << attribute_bits::BackgroundShift);
}
constexpr Attribute Blinking(Attribute attribute) {
  return static_cast<Attribute>(attribute | attribute_bits::Blink);
}
static_assert(Colours(Yellow, Red) == 0x4E && Blinking(Colours(DarkGrey, LightGrey)) == 0xF8,
              "the PC palette's order, which ANSI's is not");
}  // namespace colours

// Light grey on black: a cell that nothing has written, and the text
// attribute of a screen that nothing has painted.
inline constexpr Attribute PlainAttribute = colours::Colours(colours::LightGrey, colours::Black);

constexpr int ForegroundColourOf(Attribute attribute) {
  return attribute & attribute_bits::ForegroundColour;
}
constexpr int BackgroundOf(Attribute attribute) {
  return (attribute & attribute_bits::Background) >> attribute_bits::BackgroundShift;
}
constexpr bool IsBright(Attribute attribute) { return (attribute & attribute_bits::Bright) != 0; }
constexpr bool Blinks(Attribute attribute) { return (attribute & attribute_bits::Blink) != 0; }

// How an attribute reads on a display without colours, which has the looks
// of a monochrome adapter: normal, bright, underline, reverse, blink and
// hidden.
// - Black and blue backgrounds read as dark: the text is shown normal or
//   bright after its bright bit; blue text on black is underlined, as on a
//   monochrome adapter; text of the background's own colour is hidden.
// - All lighter backgrounds (green, cyan, red, magenta, brown, grey) read as
//   light and are shown reversed, bright after the bright bit.
// - Blink is always kept.
struct MonochromeLook {
  bool reverse = false;
  bool bright = false;
  bool underline = false;
  bool hidden = false;
  bool blink = false;
  friend bool operator==(const MonochromeLook&, const MonochromeLook&) = default;
};

constexpr MonochromeLook MonochromeLookOf(Attribute attribute) {
  const int background = BackgroundOf(attribute);
  const int foreground = ForegroundColourOf(attribute);
  MonochromeLook look;
  look.bright = IsBright(attribute);
  look.blink = Blinks(attribute);
  if (background > colours::Blue) {
    look.reverse = true;
  } else if (!look.bright && foreground == background) {
    look.hidden = true;
  } else {
    look.underline = background == colours::Black && foreground == colours::Blue;
  }
  return look;
}

struct Cell {
  std::uint8_t character = ' ';  // code page 437
  Attribute attribute = PlainAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Rows 1-25 and columns 1-80, as everywhere in the program.
class CellBuffer {
 public:
  Cell& At(int row, int column) { return cells_[Index(row, column)]; }
  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  static constexpr bool Contains(int row, int column) {
    return row >= 1 && row <= ScreenRows && column >= 1 && column <= ScreenColumns;
  }
  friend bool operator==(const CellBuffer&, const CellBuffer&) = default;

 private:
  static constexpr std::size_t Index(int row, int column) {
    return static_cast<std::size_t>(ReadingOrderIndex(row, column));
  }
  std::array<Cell, ScreenCells> cells_{};
};

enum class CursorShape : std::uint8_t { Hidden, Line, Block };

struct CursorState {
  CursorShape shape = CursorShape::Line;
  int row = 1;
  int column = 1;
  friend bool operator==(const CursorState&, const CursorState&) = default;
};

// The six characters that draw a box, in this order.
struct MenuBoxChars {
  std::uint8_t topLeft, bottomLeft, topRight, bottomRight, horizontal, vertical;
  friend bool operator==(const MenuBoxChars&, const MenuBoxChars&) = default;
};

// ╒ ╘ ╕ ╛ ═ │: the frame set current when the services start.
inline constexpr MenuBoxChars InitialFrameSet{213, 212, 184, 190, 205, 179};
// ┌ └ ┐ ┘ ─ │
inline constexpr MenuBoxChars SingleLineFrameSet{218, 192, 191, 217, 196, 179};

// The six attributes of one menu level, in this order.
struct MenuColours {
  Attribute frame, header, items, highlighted, selectLetter, helpRow;
};

// The number that a menu item carries back to the program.
using ItemKey = std::int32_t;

}  // namespace luntar::screen
