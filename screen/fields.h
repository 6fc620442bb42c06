#pragma once
// Edited input fields: text, number and yes/no. Row and column are screen
// positions; attributes are used unmapped.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "screen/services.h"

namespace luntar::screen {

// Where a field stands and how it looks, built with designated
// initialisers. The prompt is written at (row, column), a screen position;
// the field's cells follow right after it.
struct FieldSpec {
  std::string_view prompt = {};
  int row = 1, column = 1;
  int length = 0;  // the field's cells: a number's width, a text's maximum length
  Attribute promptAttribute = 0, fieldAttribute = 0;
  // A control character in a text shows as the character 64 higher, in this.
  Attribute controlAttribute = 0;
};

// The numbers a number field takes; by default every 16-bit number.
struct NumberRange {
  std::int16_t low = std::numeric_limits<std::int16_t>::min();
  std::int16_t high = std::numeric_limits<std::int16_t>::max();
};

class FieldServices {
 public:
  explicit FieldServices(Services& services) : services_(services) {}

  // When on, each character typed into a field is upper-cased (a-z) before use.
  bool ForceUpperCase = false;

  // Edits `text` (cut to the field's length). Enter gives the edited text
  // without the blanks around it; Esc gives nothing, and the field shows
  // `text` again.
  std::optional<std::string> EditText(const FieldSpec& field, std::string_view text);

  // Edits `value` until the text is a whole number in `range`: a refused
  // text rings the bell and editing resumes with it still in the field. Esc
  // gives nothing, and the field shows `value` again.
  std::optional<std::int16_t> EditNumber(const FieldSpec& field, std::int16_t value,
                                         NumberRange range = {});

  // True for Y. With a default of Y or N the prompt shows " [Y] " and Enter
  // takes the default.
  bool AskYesNo(std::string_view prompt, int row, int column, Attribute attribute,
                char defaultCharacter);

 private:
  Services& services_;
};

}  // namespace luntar::screen
