#include "shell/info/title_screen.h"

#include <array>
#include <span>

namespace luntar::shell {
namespace {

using screen::Attribute;
using screen::Services;
using namespace screen::colours;

constexpr Attribute FrameAttribute = Colours(White, Black);
constexpr Attribute StrokeAttribute = Colours(LightGrey, LightGrey);  // a solid block
constexpr Attribute NoticeAttribute = Colours(Black, Blue);
constexpr std::uint16_t CellPauseMilliseconds = 10;

constexpr std::string_view Horizontal = "horizontal";
constexpr std::string_view Vertical = "vertical";

struct Stroke {
  std::int16_t row, column, length;  // length + 1 cells
  std::string_view direction;
};

constexpr Stroke Across(std::int16_t row, std::int16_t column, std::int16_t length) {
  return {row, column, length, Horizontal};
}
constexpr Stroke Down(std::int16_t row, std::int16_t column, std::int16_t length) {
  return {row, column, length, Vertical};
}
// A single cell: a step of a diagonal, or a short run of a heavy letter.
constexpr Stroke Dot(std::int16_t row, std::int16_t column) { return Across(row, column, 0); }

// LUNTAR: rows 5 to 13, columns 8 to 73, one cell thick, three blank
// columns between letters. Rounded corners are left out of the strokes.
//   #         #       #   #       #   #########    #######    #######
//   #         #       #   ##      #       #       #       #   #      #
//   #         #       #   # #     #       #       #       #   #      #
//   #         #       #   #  #    #       #       #       #   #      #
//   #         #       #   #   #   #       #       #########   #######
//   #         #       #   #    #  #       #       #       #   #   #
//   #         #       #   #     # #       #       #       #   #    #
//   #         #       #   #      ##       #       #       #   #     #
//   #######    #######    #       #       #       #       #   #      #
constexpr Stroke LetterL[] = {Down(5, 8, 8), Across(13, 9, 5)};
constexpr Stroke LetterU[] = {Down(5, 18, 7), Across(13, 19, 6), Down(5, 26, 7)};
constexpr Stroke LetterN[] = {Down(5, 30, 8), Dot(6, 31),  Dot(7, 32),  Dot(8, 33),    Dot(9, 34),
                              Dot(10, 35),    Dot(11, 36), Dot(12, 37), Down(5, 38, 8)};
constexpr Stroke LetterT[] = {Across(5, 42, 8), Down(6, 46, 7)};
constexpr Stroke LetterA[] = {Across(5, 55, 6), Down(6, 54, 7), Down(6, 62, 7), Across(9, 55, 6)};
constexpr Stroke LetterR[] = {Down(5, 66, 8), Across(5, 67, 5), Down(6, 73, 2), Across(9, 67, 5),
                              Dot(10, 70),    Dot(11, 71),      Dot(12, 72),    Dot(13, 73)};

constexpr std::array<std::span<const Stroke>, 6> Name{LetterL, LetterU, LetterN,
                                                      LetterT, LetterA, LetterR};

constexpr Stroke Underline = Across(15, 8, 65);

// ONE: rows 17 to 23, columns 45 to 71. Stems are two cells wide, so that on
// cells twice as tall as wide they weigh as much as the one-row bars; two
// blank columns between letters. Each letter: its left straight edge as one
// vertical stroke, then its rows top to bottom, then its right straight edge.
//    ######   ##    ##  #######
//   ##    ##  ###   ##  ##
//   ##    ##  ####  ##  ##
//   ##    ##  ## ## ##  ######
//   ##    ##  ##  ####  ##
//   ##    ##  ##   ###  ##
//    ######   ##    ##  #######
constexpr Stroke HeavyO[] = {Down(18, 45, 4),   Across(17, 46, 5), Dot(18, 46), Dot(18, 51),
                             Dot(19, 46),       Dot(19, 51),       Dot(20, 46), Dot(20, 51),
                             Dot(21, 46),       Dot(21, 51),       Dot(22, 46), Dot(22, 51),
                             Across(23, 46, 5), Down(18, 52, 4)};
constexpr Stroke HeavyN[] = {Down(17, 55, 6),   Dot(17, 56),       Dot(17, 61), Across(18, 56, 1),
                             Dot(18, 61),       Across(19, 56, 2), Dot(19, 61), Dot(20, 56),
                             Across(20, 58, 1), Dot(20, 61),       Dot(21, 56), Across(21, 59, 2),
                             Dot(22, 56),       Across(22, 60, 1), Dot(23, 56), Dot(23, 61),
                             Down(17, 62, 6)};
constexpr Stroke HeavyE[] = {Down(17, 65, 6),   Across(17, 66, 5), Dot(18, 66), Dot(19, 66),
                             Across(20, 66, 4), Dot(21, 66),       Dot(22, 66), Across(23, 66, 5)};

constexpr std::array<std::span<const Stroke>, 3> Numeral{HeavyO, HeavyN, HeavyE};

// Ends at column 39, clear of ONE, which starts at column 45.
constexpr std::string_view Notice = "Holy Days of the fixed Hebrew calendar";
constexpr int NoticeRow = 23;
constexpr int NoticeColumn = 2;

void Paint(Services& services, const Stroke& stroke, Attribute attribute) {
  PaintStroke(services, stroke.row, stroke.column, stroke.length, stroke.direction, attribute);
}

void PaintLetters(Services& services, std::span<const std::span<const Stroke>> letters,
                  Attribute attribute) {
  for (const auto& letter : letters) {
    for (const Stroke& stroke : letter) Paint(services, stroke, attribute);
  }
}

}  // namespace

void PaintStroke(Services& services, std::int16_t row, std::int16_t column, std::int16_t length,
                 std::string_view direction, Attribute attribute) {
  const bool horizontal = direction == Horizontal;
  for (int i = 0; i <= length; ++i) {
    services.Pause(CellPauseMilliseconds);
    if (horizontal) {
      services.PaintCells(1, row, column + i, attribute);
    } else {
      services.PaintCells(1, row + i, column, attribute);
    }
  }
}

void DrawTitleScreen(Services& services, int left, int top, int right, int bottom) {
  services.ClearScreen();
  services.DrawBox(left, top, right, bottom, services.MapAttribute(FrameAttribute),
                   services.MapAttribute(FrameAttribute), {});
  // Mapped, so that a monochrome display shows solid blocks and a readable
  // notice; in colour the attributes are unchanged.
  const Attribute stroke = services.MapAttribute(StrokeAttribute);
  PaintLetters(services, Name, stroke);
  Paint(services, Underline, stroke);
  PaintLetters(services, Numeral, stroke);
  services.WriteAtAbsolute(Notice, NoticeRow, NoticeColumn, services.MapAttribute(NoticeAttribute));
}

}  // namespace luntar::shell
