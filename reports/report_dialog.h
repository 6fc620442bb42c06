#pragma once
// What the year dialog of "Execute" and the print dialog share: their texts
// written into the window, the one prompt for a year and its era, and the
// message that explains a refused year in the window's empty row.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/fields.h"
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

// A year as a dialog's two fields hold it: the number as typed and the era.
struct YearAndEra {
  std::int16_t number = 0;
  std::string era;
  std::int16_t Year() const { return SignedYear(number, era); }
};

// A last year of a dialog's own, before the calendar's, and the sentence
// that explains a later one.
struct YearLimit {
  std::int16_t lastYear;
  std::string_view beyond;
};

// Why a year typed into a dialog is refused, as a sentence of its own that
// fits the dialog's message row; empty for a year that has Holy Days and
// lies within the dialog's limit, if it has one.
std::string RefusedYearMessage(std::int16_t year, const std::optional<YearLimit>& limit = {});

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
  int row = 1;
  int insideWidth = 0;
  screen::Attribute windowAttribute = 0;
  int column = 1;
  screen::Attribute textAttribute = 0;
};

// Shows `message` in that row; an empty message clears it.
void ShowMessage(screen::Services& services, const MessageRow& at, std::string_view message);

// How a dialog asks for one year and its era.
struct YearPrompt {
  screen::FieldSpec year;
  screen::FieldSpec era;
  MessageRow refusalRow;
  // An emptied era field is set back to A, which the field then offers
  // again; otherwise it stays empty, which means AD as well.
  bool resetEmptyEra = false;
  std::optional<YearLimit> limit = std::nullopt;
};

// Edits the year, then the era, until the year they give is taken (see
// RefusedYearMessage). A refused year rings the bell and is explained in the
// refusal row, and the year field offers it again as typed; the row is
// cleared once a year is taken. Returns the fields as they were taken, and
// nothing after Esc at either field.
std::optional<YearAndEra> AskYearAndEra(screen::Services& services, screen::FieldServices& fields,
                                        const YearPrompt& prompt, YearAndEra offered);

}  // namespace luntar::reports
