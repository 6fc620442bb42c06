#pragma once
// iCalendar content lines (RFC 5545, section 3.1 and 3.3.11): TEXT values
// escaped, lines folded at 75 octets, CRLF line ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/text_buffer.h"

namespace luntar::cli {

// The longest a content line may be, in octets, without its line break.
inline constexpr std::size_t IcsLineOctets = 75;
inline constexpr std::string_view IcsLineBreak = "\r\n";

// Appends `text` as a TEXT value: backslash, semicolon and comma get a
// backslash before them, a line break becomes \n.
void AppendIcsText(TextBuffer& line, std::string_view text);

// The same as text of its own.
std::string EscapedIcsText(std::string_view text);

// Whether `text` goes into a TEXT value as it is.
constexpr bool NeedsNoIcsEscape(std::string_view text) {
  return text.find_first_of("\\;,\n") == std::string_view::npos;
}

// Appends one content line to `out`, folded: after every 75 octets a line
// break and one blank, the continuation counting the blank. A multi-octet
// UTF-8 character is never split.
void AppendFoldedLine(TextBuffer& out, std::string_view line);

// The same at a cursor, which needs FoldedLineRoom(line.size()) of room.
void PutFoldedLine(TextCursor& out, std::string_view line);
constexpr std::size_t FoldedLineRoom(std::size_t octets) {
  return octets + (octets / (IcsLineOctets - 1) + 1) * (IcsLineBreak.size() + 1);
}

// The content line `name`:`value`, folded, as text of its own.
std::string FoldedLine(std::string_view name, std::string_view value);

// The moment `secondsSinceEpoch` (UTC) in the iCalendar form
// 19970714T173000Z. Years outside 1 to 9999 cannot be written this way.
std::string IcsUtcDateTime(std::int64_t secondsSinceEpoch);

}  // namespace luntar::cli
