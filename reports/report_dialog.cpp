/*
 * Asks for a year and its era in a dialog until the pair gives a year that is accepted.
 * AskYearAndEra edits both fields, joins them into one signed year and passes it to
 * RefusedYearMessage, whose empty result means acceptance. Refusals go through ShowMessage into a
 * row that the prompt describes. Nothing is kept between calls; the last entries live in the
 * `offered` argument.
 */
#include "reports/report_dialog.h"

#include <cctype>
#include <utility>

#include "calendar/era.h"

namespace luntar::reports {

// The letter is compared exactly: 31 with "B" gives -31, while a lower-case "b" would leave it at
// 31.
std::int16_t SignedYear(std::int16_t enteredYear, std::string_view eraLetter) {
  // -32768 cannot be typed into a four-character field, so the negation fits.
  return eraLetter == BcEra ? static_cast<std::int16_t>(-enteredYear) : enteredYear;
}

std::string RefusedYearMessage(std::int16_t year, const std::optional<YearLimit>& limit) {
  // The calendar's reason comes first; the dialog's own limit is tested only for a year the
  // calendar accepts.
  std::string message(calendar::UnsupportedYearReason(year));
  if (message.empty()) {
    if (limit && year > limit->lastYear) message = limit->beyond;
    return message;
  }
  // The calendar's phrase, in lower case, as a sentence of its own.
  message.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(message.front())));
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

std::optional<YearAndEra> AskYearAndEra(screen::Services& services, screen::FieldServices& fields,
                                        const YearPrompt& prompt, YearAndEra offered) {
  for (;;) {
    const auto number = fields.EditNumber(prompt.year, offered.number);
    if (!number) return std::nullopt;
    offered.number = *number;
    auto era = fields.EditText(prompt.era, offered.era);
    if (!era) return std::nullopt;
    offered.era = std::move(*era);
    if (offered.era.empty() && prompt.resetEmptyEra) offered.era = DefaultEra;

    // Judged only once both fields are in, because the era changes the result: with a limit of
    // 4015, 4016 with A exceeds it, but with B it becomes -4016 and does not.
    const std::string refusal = RefusedYearMessage(offered.Year(), prompt.limit);
    if (refusal.empty()) {
      ShowMessage(services, prompt.refusalRow, {});
      return offered;
    }
    services.Beep();
    ShowMessage(services, prompt.refusalRow, refusal);
  }
}

}  // namespace luntar::reports
