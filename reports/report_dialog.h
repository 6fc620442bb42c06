#pragma once
// What the year dialog of "Execute" and the print dialog share: their texts
// written into the window, the era letters and what they make of a year, and
// the message that explains a refused year in the window's empty row.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/services.h"
#include "screen/types.h"

namespace luntar::reports {

// The era field offers A; B makes the year BC, and any other letter, a digit,
// a sign or an empty field means AD.
inline constexpr std::string_view DefaultEra = "A";
inline constexpr std::string_view BcEra = "B";

// A control character typed into an era field is shown in this attribute.
inline constexpr screen::Attribute ControlCharacterAttribute =
    screen::colours::Colours(screen::colours::Magenta, screen::colours::LightGrey);

// The year handed to the computation: negative (BC) when the era is B.
std::int16_t SignedYear(std::int16_t enteredYear, std::string_view eraLetter);

// Why a year typed into a dialog is refused, as a sentence of its own that
// fits the dialog's message row; empty for a year that has Holy Days.
std::string RefusedYearMessage(std::int16_t year);

// A fixed text of a dialog, at a row of its window.
struct WindowText {
  int row;
  std::string_view text;
};

// Writes the texts at `column` of the current window in `attribute`; a key
// hint among them ("<ESC> to return") answers a click as its key.
void WriteWindowTexts(screen::Services& services, std::span<const WindowText> texts, int column,
                      screen::Attribute attribute);

// Where a dialog explains a refusal: an otherwise empty row of its window.
struct MessageRow {
  int row;
  int insideWidth;
  screen::Attribute windowAttribute;
  int column;
  screen::Attribute textAttribute;
};

// Shows `message` in that row; an empty message clears it.
void ShowMessage(screen::Services& services, const MessageRow& at, std::string_view message);

}  // namespace luntar::reports
