/*
 * Builds content lines in two separate steps, escaping and then folding. Folding escapes nothing,
 * so a TEXT value has to be escaped first, and the added backslashes then count towards the line's
 * length. The folding itself is done at a cursor; the other folding functions reserve the room and
 * pass their line on to it.
 */
#include "cli/ics_lines.h"

#include "calendar/day_number.h"
#include "cli/date_text.h"
#include "process/utf8.h"

namespace luntar::cli {
namespace {

constexpr std::int64_t SecondsPerDay = 86'400;
constexpr calendar::DayNumber DayNumberOfUnixEpoch = 2'440'588;  // 1970-01-01

}  // namespace

void AppendIcsText(TextBuffer& line, std::string_view text) {
  std::size_t start = 0;
  // Runs of ordinary characters are copied whole; `start` marks the first one not yet copied.
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (c != '\\' && c != ';' && c != ',' && c != '\n') continue;
    line.Append(text.substr(start, index - start));
    line.Append('\\');
    line.Append(c == '\n' ? 'n' : c);
    start = index + 1;
  }
  line.Append(text.substr(start));
}

std::string EscapedIcsText(std::string_view text) {
  TextBuffer escaped;
  AppendIcsText(escaped, text);
  return std::string(escaped.View());
}

// `line` must not lie in the room that `out` writes to, since the inserted breaks would overwrite
// what is still unread.
void PutFoldedLine(TextCursor& out, std::string_view line) {
  std::size_t room = IcsLineOctets;
  while (line.size() > room) {
    // A two-octet character at 74 and 75 moves the cut back to 74.
    std::size_t cut = room;
    while (cut > 0 && process::IsUtf8Continuation(line[cut])) --cut;
    if (cut == 0) cut = room;  // not UTF-8 at all: cut where the octets run out
    out.PutText(line.substr(0, cut));
    out.Put("\r\n ");
    line.remove_prefix(cut);
    // The blank takes one octet: 200 ASCII octets fold as 75, 74 and 51.
    room = IcsLineOctets - 1;
  }
  out.PutText(line);
  out.Put("\r\n");
}

void AppendFoldedLine(TextBuffer& out, std::string_view line) {
  TextCursor cursor = out.Reserve(FoldedLineRoom(line.size()));
  PutFoldedLine(cursor, line);
  out.Commit(cursor);
}

std::string FoldedLine(std::string_view name, std::string_view value) {
  std::string line(name);
  line += ':';
  line += value;
  TextBuffer folded(FoldedLineRoom(line.size()));  // the one allocation a reservation would make
  AppendFoldedLine(folded, line);
  return std::string(folded.View());
}

std::string IcsUtcDateTime(std::int64_t secondsSinceEpoch) {
  // Rounds down before 1970 too: -1 gives day -1 and second 86399, so 23:59:59.
  const std::int64_t days = secondsSinceEpoch >= 0
                                ? secondsSinceEpoch / SecondsPerDay
                                : -((-secondsSinceEpoch + SecondsPerDay - 1) / SecondsPerDay);
  const auto secondOfDay = static_cast<std::uint32_t>(secondsSinceEpoch - days * SecondsPerDay);
  const calendar::CalendarDate date =
      calendar::GregorianDateOf(static_cast<calendar::DayNumber>(DayNumberOfUnixEpoch + days));
  TextBuffer text;
  TextCursor cursor = text.Reserve(DateTextRoom + 8);
  PutBasicDate(cursor, date);
  cursor.Put('T');
  cursor.PutTwoDigits(secondOfDay / 3600);
  cursor.PutTwoDigits(secondOfDay / 60 % 60);
  cursor.PutTwoDigits(secondOfDay % 60);
  cursor.Put('Z');
  text.Commit(cursor);
  return std::string(text.View());
}

}  // namespace luntar::cli
