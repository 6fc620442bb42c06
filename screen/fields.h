#pragma once
// Edited input fields: text, number and yes/no. Row and column are screen
// positions; attributes are used unmapped.

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/services.h"

namespace luntar::screen {

class FieldServices {
 public:
  explicit FieldServices(Services& services) : services_(services) {}

  // When on, each character typed into a field is upper-cased (a-z) before use.
  bool ForceUpperCase = false;

  // Returns the edited text (also left in `text`); `escaped` is true after Esc,
  // and `text` is then back at its starting value.
  std::string EditTextField(std::string_view prompt, int row, int column, int maximumLength,
                            Attribute promptAttribute, Attribute fieldAttribute,
                            Attribute controlAttribute, bool& escaped, std::string& text);

  // low = high = 0 means -32768 to 32767. Refused text rings the bell and
  // editing resumes with that text still in the field.
  std::int16_t EditNumberField(std::string_view prompt, int row, int column, int width,
                               Attribute promptAttribute, Attribute fieldAttribute,
                               std::int16_t low, std::int16_t high, bool& escaped,
                               std::int16_t& value);

  // True for Y. With a default of Y or N the prompt shows " [Y] " and Enter
  // takes the default.
  bool AskYesNo(std::string_view prompt, int row, int column, Attribute attribute,
                char defaultCharacter);

 private:
  Services& services_;
};

}  // namespace luntar::screen
