#include "reports/report_dialog.h"

#include "calendar/era.h"

namespace luntar::reports {

std::int16_t SignedYear(std::int16_t enteredYear, std::string_view eraLetter) {
  // -32768 cannot be typed into a four-character field, so the negation fits.
  return eraLetter == BcEra ? static_cast<std::int16_t>(-enteredYear) : enteredYear;
}

std::string RefusedYearMessage(std::int16_t year) {
  std::string message(calendar::UnsupportedYearReason(year));
  if (!message.empty() && message.front() >= 'a' && message.front() <= 'z') {
    message.front() = static_cast<char>(message.front() - 'a' + 'A');
  }
  return message;
}

void WriteWindowTexts(screen::Services& services, std::span<const WindowText> texts, int column,
                      screen::Attribute attribute) {
  for (const auto& [row, text] : texts) services.WriteHint(text, row, column, attribute);
}

void ShowMessage(screen::Services& services, const MessageRow& at, std::string_view message) {
  // Blanks in the window's own colour, so that a shorter message leaves no trace.
  services.WriteAt(std::string(static_cast<std::size_t>(at.insideWidth), ' '), at.row, 1,
                   at.windowAttribute);
  services.WriteAt(message, at.row, at.column, at.textAttribute);
}

}  // namespace luntar::reports
