/*
 * Puts the end of a print job on the screen, as a failure window or as a message on the help row,
 * and supplies the check by which a key stops a job. Destinations go through ShownValue, so
 * control bytes are escaped before the text is converted to the screen's one-byte character set.
 * The failure window and the help row both wait for Esc and then put back what they changed: the
 * first the cursor, the second the cells it covered.
 */
#include "reports/print_outcome.h"

#include <algorithm>
#include <array>
#include <vector>

#include "process/argument_quoting.h"
#include "reports/report_dialog.h"
#include "screen/cp437.h"

namespace luntar::reports {

namespace {

using screen::Attribute;
using namespace screen::colours;

// "Printing Failed": inside 54 x 13, over the middle of the screen; framed,
// and drawn anew each time.
constexpr screen::WindowSpec FailureWindow{.left = 13,
                                           .top = 6,
                                           .right = 68,
                                           .bottom = 20,
                                           .framed = true,
                                           .clearOnShow = true,
                                           .keepContents = false,
                                           .windowAttribute = Colours(White, Red),
                                           .frameAttribute = Colours(Yellow, Red),
                                           .headerAttribute = Colours(Yellow, Blue),
                                           .header = "Printing Failed"};
// 68 - 13 - 1 = 54 columns between the frame's sides; TextWidth is then 52, which leaves one blank
// column on either side of text that starts at column 2.
constexpr int InsideWidth = FailureWindow.right - FailureWindow.left - 1;
constexpr Attribute TextAttribute = Colours(White, Red);
constexpr Attribute HintAttribute = Colours(Yellow, Red);

constexpr int TextColumn = 2;
constexpr int TextWidth = InsideWidth - 2;
constexpr WindowText WhatFailed = {1, "Printing on this printer failed:"};
constexpr int DestinationRow = 2;
constexpr std::string_view DestinationIndent = "  ";
constexpr int ReasonRow = 4;
// The reason fills rows 4 to 6 at most, directly above ErrorRow; a fourth line would be
// overwritten by the error number.
constexpr std::size_t ReasonRows = 3;
constexpr int ErrorRow = 7;
// clang-format off
constexpr std::array<WindowText, 3> OtherPrinterTexts = {{
    {9, "Choose another printer when you start luntar:"},
    {10, "  --printer pdf:FILE    a PDF file"},
    {11, "  --printer cups:QUEUE  a CUPS printer (lpstat -p)"},
}};
// clang-format on
constexpr WindowText ReturnHint = {13, "<ESC> to return. "};

constexpr int HelpRow = screen::ScreenRows;
constexpr std::string_view Ellipsis = "...";

// An outside value as the screen shows it: quoted, its control bytes
// escaped, cut to a short length, in the screen's character set.
std::string ShownValue(std::string_view value) {
  return screen::Utf8ToCp437(process::QuotedArgument(value));
}

// `text` broken into lines of at most `width` characters at blanks, at most
// `rows` of them; what does not fit ends in "...".
std::vector<std::string> Wrapped(std::string_view text, std::size_t width, std::size_t rows) {
  // Starting with one empty line keeps lines.back() valid and makes an empty text give one empty
  // line.
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t blank = text.find(' ', at);
    // When no blank is left, npos as the count takes the rest of the text.
    std::string_view word = text.substr(at, blank == std::string_view::npos ? blank : blank - at);
    at = blank == std::string_view::npos ? text.size() : blank + 1;
    std::string& line = lines.back();
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      if (lines.size() == rows) {
        // With a width of 52 the last line is cut to 49 characters, possibly inside a word, and
        // the dots bring it to 52. The width must be at least 3, or the unsigned subtraction
        // wraps.
        line.resize(std::min(line.size(), width - Ellipsis.size()));
        line += Ellipsis;
        return lines;
      }
      lines.emplace_back();
    }
    // Fetched again because emplace_back may have moved the lines, leaving the earlier reference
    // dangling.
    std::string& current = lines.back();
    if (!current.empty()) current += ' ';
    // Only a word longer than the width is shortened here, since any other was checked to fit.
    current += word.substr(0, width - current.size());
  }
  return lines;
}

void WaitForEsc(screen::Services& services) {
  while (services.ReadKeyChar() != screen::keys::Esc) {
  }
}

}  // namespace

void ShowPrintFailure(ReportContext& context, const printer::PrinterFailure& failure) {
  auto& services = context.services;
  // Taken before HideCursor, so that the state restored at the end is the caller's.
  const screen::CursorState cursor = services.Cursor();
  services.HideCursor();
  services.DefineWindow(context.windows.printFailure, FailureWindow);
  services.PopUpWindow(context.windows.printFailure);
  services.WriteAt(WhatFailed.text, WhatFailed.row, TextColumn, TextAttribute);
  services.WriteAt(std::string(DestinationIndent) + ShownValue(failure.path), DestinationRow,
                   TextColumn, TextAttribute);
  // Converted before wrapping, because Wrapped counts bytes and only in the one-byte set is each
  // byte one column.
  std::string reason = screen::Utf8ToCp437(failure.reason);
  if (!reason.empty() && reason.back() != '.') reason += '.';
  const std::vector<std::string> lines =
      Wrapped(reason, static_cast<std::size_t>(TextWidth), ReasonRows);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    services.WriteAt(lines[line], ReasonRow + static_cast<int>(line), TextColumn, TextAttribute);
  }
  services.WriteAt("Error " + std::to_string(failure.errorNumber) + ": " +
                       std::string(printer::RuntimeErrorName(failure.errorNumber)) + ".",
                   ErrorRow, TextColumn, TextAttribute);
  for (const WindowText& text : OtherPrinterTexts) {
    services.WriteAt(text.text, text.row, TextColumn, TextAttribute);
  }
  services.WriteHint(ReturnHint.text, ReturnHint.row, TextColumn, HintAttribute);
  WaitForEsc(services);
  context.windows.printFailure = services.PopDownWindow();
  services.SetCursor(cursor);
}

// The result is already in the screen's character set and must not be converted again. Zero pages
// take the plural: "Printed 0 pages to ...".
std::string PrintedMessage(std::size_t pages, std::string_view destination) {
  return "Printed " + std::to_string(pages) + (pages == 1 ? " page" : " pages") + " to " +
         ShownValue(destination);
}

std::string StoppedMessage(std::string_view destination) {
  return "Stopped printing to " + ShownValue(destination);
}

// The message is cut or padded to exactly one row, so nothing of the old help text shows beside
// it. It is written without conversion, so it must already be in the screen's character set.
void ShowOnHelpRowUntilEsc(screen::Services& services, std::string_view message) {
  std::array<screen::Cell, screen::ScreenColumns> saved{};
  for (int column = 1; column <= screen::ScreenColumns; ++column) {
    saved[static_cast<std::size_t>(column - 1)] = services.Cells().At(HelpRow, column);
  }
  // In the help row's own colours, as the menu left them.
  const Attribute attribute = saved.front().attribute;
  std::string row(message.substr(0, screen::ScreenColumns));
  row.resize(screen::ScreenColumns, ' ');
  services.WriteAtAbsolute(row, HelpRow, 1, attribute);
  WaitForEsc(services);
  for (int column = 1; column <= screen::ScreenColumns; ++column) {
    services.Cells().At(HelpRow, column) = saved[static_cast<std::size_t>(column - 1)];
  }
}

namespace {

// Reads the typed keys until a stop key turns up or none is left; other keys read on the way are
// used up. A mouse event counts if any key it stands for is a stop key.
bool StopKeyTyped(screen::Services& services) {
  const auto isStopKey = [](const screen::KeyPress& key) {
    return !key.IsMouse() && (key.code == screen::keys::Esc || key.code == screen::keys::CtrlC);
  };
  while (const auto key = services.Term().TypedKey()) {
    if (!key->IsMouse()) {
      if (isStopKey(*key)) return true;
      continue;
    }
    const screen::MouseKeys keys = services.MouseKeysFor(*key);
    if (std::ranges::any_of(keys, isStopKey)) return true;
  }
  return false;
}

}  // namespace

// Watching starts here, once, before the returned function is first called. That function holds a
// reference to the services, which must outlive it.
printer::StopRequest StopKeysFromNow(screen::Services& services) {
  services.Term().WatchTypedKeys();
  return [&services] { return StopKeyTyped(services); };
}

}  // namespace luntar::reports
