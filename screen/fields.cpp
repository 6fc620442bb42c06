/*
 * Runs the input fields of the screen: a line editor that both text and number fields use, and a
 * separate key loop for yes/no questions. Each call writes its prompt, works out where the field
 * begins from the prompt's length, then reads keys until the user accepts or gives up. The editor
 * works on its own copy of the text and repaints the whole field before each key, so the caller's
 * value changes only through the returned result. Positions are counted in reading order, which
 * lets a field wrap at the end of a row.
 */
#include "screen/fields.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace luntar::screen {
namespace {

// A field may run on into the next screen row, as written text does.
constexpr ScreenPosition LastScreenPosition{ScreenRows, ScreenColumns};

// Gives nullopt when the place would lie before the first or after the last cell of the screen, so
// callers must decide what to do there.
std::optional<ScreenPosition> PlaceAfter(int row, int column, int offset) {
  const std::int64_t index = ReadingOrderIndex(row, column) + offset;
  if (index < 0 || index >= ScreenCells) return std::nullopt;
  return PositionInReadingOrder(index);
}

// Only blanks are removed, no other white space; a text of blanks alone becomes empty. In "  12 "
// first is 2 and last is 3, so two characters are kept.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// An optional sign and at least one digit, within low..high.
std::optional<std::int16_t> ParseNumber(std::string_view text, int low, int high) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  // An empty text or a lone sign has no digit and is refused.
  if (i == text.size()) return std::nullopt;
  // Built up without the sign in a type wider than 16 bits, so that 32768 fits on the way to
  // -32768. With the full range "-32768" is accepted and "32768" refused.
  long magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > 100000) return std::nullopt;  // far outside any 16-bit bound, and no overflow
  }
  const long number = negative ? -magnitude : magnitude;
  if (number < low || number > high) return std::nullopt;
  return static_cast<std::int16_t>(number);
}

// One line of editing in a field of fixed length. The cursor shows the mode:
// an underline while inserting, a block while overwriting.
class LineEditor {
 public:
  // Starts with the text cut to the field's length and the cursor behind its last character. A
  // negative length counts as 0, a field that takes no characters.
  LineEditor(Services& services, ScreenPosition start, int length, Attribute fieldAttribute,
             Attribute controlAttribute, bool forceUpperCase, std::string_view text)
      : services_(services),
        start_(start),
        length_(static_cast<std::size_t>(std::max(length, 0))),
        fieldAttribute_(fieldAttribute),
        controlAttribute_(controlAttribute),
        forceUpperCase_(forceUpperCase),
        text_(text.substr(0, length_)),
        cursor_(text_.size()) {}

  // Edits until Enter (true) or Esc (false). A later call goes on where the
  // last one stopped.
  bool Edit() {
    for (;;) {
      Show(text_);
      PlaceCursor();
      const std::uint8_t key = services_.ReadKeyChar();
      // Any first key uses up the flag, not just a printable one, so moving or deleting first
      // keeps the old text for editing.
      const bool firstKey = firstKey_;
      firstKey_ = false;
      if (key == keys::Enter) return true;
      if (key == keys::Esc) return false;
      if (key == keys::Extended) {
        // An extended key arrives as two reads, the marker and then its scan code.
        HandleExtendedKey(services_.ReadKeyChar());
      } else if (key == keys::Backspace) {
        if (cursor_ > 0) text_.erase(--cursor_, 1);
      } else if (key >= 32 && key != 127) {
        // A character typed first replaces the starting text. With "12" in the field, typing 5
        // gives "5", but Left and then 5 gives "152".
        if (firstKey) {
          text_.clear();
          cursor_ = 0;
        }
        Type(key);
      }
    }
  }

  const std::string& Text() const { return text_; }

  // Takes the text as a parameter so that a cancelled field can show its starting value again.
  // Cells behind the text are painted blank, which removes characters that were just deleted.
  void Show(std::string_view text) {
    for (std::size_t i = 0; i < length_; ++i) {
      const auto place = PlaceAfter(start_.row, start_.column, static_cast<int>(i));
      if (!place) return;
      Cell cell{' ', fieldAttribute_};
      if (i < text.size()) {
        const auto character = static_cast<std::uint8_t>(text[i]);
        // Code 1, for example, is shown as 'A' (65) in the control attribute; the text itself
        // keeps the code 1.
        cell = character < 32 ? Cell{static_cast<std::uint8_t>(character + 64), controlAttribute_}
                              : Cell{character, fieldAttribute_};
      }
      services_.Cells().At(place->row, place->column) = cell;
    }
  }

 private:
  void HandleExtendedKey(std::uint8_t scan) {
    switch (scan) {
      case keys::Left:
        if (cursor_ > 0) --cursor_;
        break;
      case keys::Right:
        if (cursor_ < text_.size()) ++cursor_;
        break;
      case keys::Home: cursor_ = 0; break;
      case keys::End: cursor_ = text_.size(); break;
      // The mode lasts as long as the editor, so it also survives a refused number.
      case keys::Ins: overwrite_ = !overwrite_; break;
      case keys::Del:
        if (cursor_ < text_.size()) text_.erase(cursor_, 1);
        break;
      default: break;
    }
  }

  // A full field ignores the key while inserting. When overwriting at the end of the text there is
  // nothing to replace, so the character is appended if there is room.
  void Type(std::uint8_t key) {
    char character = static_cast<char>(key);
    // Only a-z are folded; accented letters of the code page stay as typed.
    if (forceUpperCase_ && character >= 'a' && character <= 'z') {
      character = static_cast<char>(character - 'a' + 'A');
    }
    if (overwrite_ && cursor_ < text_.size()) {
      text_[cursor_++] = character;
    } else if (text_.size() < length_) {
      text_.insert(cursor_++, 1, character);
    }
  }

  // The cursor may stand one cell behind the text, even behind a full field. If that is off the
  // screen, the last cell is used instead.
  void PlaceCursor() {
    const auto place = PlaceAfter(start_.row, start_.column, static_cast<int>(cursor_))
                           .value_or(LastScreenPosition);
    services_.SetCursor(
        CursorState{overwrite_ ? CursorShape::Block : CursorShape::Line, place.row, place.column});
  }

  Services& services_;
  ScreenPosition start_;
  // Members are set up in the order declared here: length_ must come before text_, which is cut to
  // it, and text_ before cursor_, which starts at its end.
  std::size_t length_;
  Attribute fieldAttribute_, controlAttribute_;
  bool forceUpperCase_;
  std::string text_;
  std::size_t cursor_;
  bool overwrite_ = false;
  bool firstKey_ = true;
};

// "[Y]": the default answer as a question shows it.
constexpr int DefaultShownLength = 3;

// The field begins right after the prompt.
ScreenPosition FieldStart(std::string_view prompt, int row, int column) {
  return PlaceAfter(row, column, static_cast<int>(prompt.size())).value_or(LastScreenPosition);
}

}  // namespace

// An empty string is a valid answer, given when the user empties the field and presses Enter; only
// nullopt means Esc.
std::optional<std::string> FieldServices::EditText(const FieldSpec& field, std::string_view text) {
  const CursorKeeper cursorKeeper(services_);
  services_.WriteAtAbsolute(field.prompt, field.row, field.column, field.promptAttribute);
  LineEditor editor(services_, FieldStart(field.prompt, field.row, field.column), field.length,
                    field.fieldAttribute, field.controlAttribute, ForceUpperCase, text);
  if (!editor.Edit()) {
    editor.Show(text);  // the starting value, which the caller keeps
    return std::nullopt;
  }
  return Trimmed(editor.Text());
}

// One editor serves all attempts, so after a refusal the text, cursor and mode are as the user
// left them, and the next character no longer replaces the text. The starting value is not checked
// beforehand: if it is out of range, Enter on it is refused too.
std::optional<std::int16_t> FieldServices::EditNumber(const FieldSpec& field, std::int16_t value,
                                                      NumberRange range) {
  const CursorKeeper cursorKeeper(services_);
  services_.WriteAtAbsolute(field.prompt, field.row, field.column, field.promptAttribute);
  const std::string oldText = std::to_string(value);
  // A number's text holds no control character, so none needs its own attribute.
  LineEditor editor(services_, FieldStart(field.prompt, field.row, field.column), field.length,
                    field.fieldAttribute, field.fieldAttribute, ForceUpperCase, oldText);
  for (;;) {
    if (!editor.Edit()) {
      editor.Show(oldText);
      return std::nullopt;
    }
    // The blanks go first because ParseNumber accepts nothing but a sign and digits.
    if (const auto number = ParseNumber(Trimmed(editor.Text()), range.low, range.high)) {
      return number;
    }
    services_.Beep();
  }
}

// Waits until there is an answer: Esc does nothing here, and Enter counts only with a default of Y
// or N in either case.
bool FieldServices::AskYesNo(std::string_view prompt, int row, int column, Attribute attribute,
                             char defaultCharacter) {
  // std::toupper needs a value in the unsigned char range; a negative char would be undefined.
  const char defaultAnswer =
      static_cast<char>(std::toupper(static_cast<unsigned char>(defaultCharacter)));
  const bool hasDefault = defaultAnswer == 'Y' || defaultAnswer == 'N';
  std::string question(prompt);
  if (hasDefault) question += std::string(" [") + defaultAnswer + "] ";

  const CursorKeeper cursorKeeper(services_);
  services_.WriteAtAbsolute(question + " ", row, column, attribute);
  // For the prompt "Quit?" with default Y the question is "Quit? [Y] ", so the answer cell is at
  // offset 10 and the shown default covers offsets 6 to 8.
  const ScreenPosition answerCell = FieldStart(question, row, column);
  // A click on the default shown in brackets, after the prompt and a
  // blank, answers with it.
  const ScreenPosition shownDefault =
      PlaceAfter(row, column, static_cast<int>(prompt.size()) + 1).value_or(LastScreenPosition);
  // The lambda refers to locals declared above it, which outlive this scope object. A click on the
  // default becomes a key press and is answered by the loop below like a typed letter.
  const MouseTranslatorScope clicks(services_, [&](const KeyPress& event) -> MouseKeys {
    const bool onDefault = event.mouse == MouseAction::LeftClick &&
                           event.at.row == shownDefault.row &&
                           event.at.column >= shownDefault.column &&
                           event.at.column < shownDefault.column + DefaultShownLength;
    if (hasDefault && onDefault) return {Plain(static_cast<std::uint8_t>(defaultAnswer))};
    return services_.WindowMouseKeys(event);
  });
  services_.SetCursor(CursorState{CursorShape::Line, answerCell.row, answerCell.column});
  for (;;) {
    const std::uint8_t key = services_.ReadKeyChar();
    // Left unread, the scan code would pass for a typed key on the next round, and one equal to
    // 'Y' or 'N' would answer the question.
    if (key == keys::Extended) {
      services_.ReadKeyChar();  // the scan code: no extended key answers
    } else if (key == 'Y' || key == 'y') {
      return true;
    } else if (key == 'N' || key == 'n') {
      return false;
    } else if (key == keys::Enter && hasDefault) {
      return defaultAnswer == 'Y';
    }
  }
}

}  // namespace luntar::screen
