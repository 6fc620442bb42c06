#pragma once
// Printed pages as the bytes of an ESC/P printer, and back: ESC @ (27 64)
// initialises the printer, ESC ! n (27 33 n) selects the print mode n, and
// every line ends with carriage return and line feed. No form feed is sent
// between pages: the printer's form length of 66 lines divides them.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "printer/page.h"

namespace luntar::printer::escp {

inline constexpr std::string_view Initialise = "\x1b@";
inline constexpr std::string_view MasterSelect = "\x1b!";  // then one mode byte
inline constexpr std::string_view LineEnd = "\r\n";
// Ejects the page; on the pipe to the print helper it marks the end of a
// complete listing.
inline constexpr char FormFeed = '\f';

// The control bytes and text of one line, without the line end.
std::string LineBytes(const PrintedLine& line);
// The line with its line end, appended to `out`.
void AppendLine(std::string& out, const PrintedLine& line);
// Every line of the page.
void AppendPage(std::string& out, const PrintedPage& page);

// Reads an ESC/P byte stream back into pages, as a printer with an 11-inch
// form prints it: a page ends after 66 lines or at a form feed. Feed it the
// bytes in pieces of any size; each page goes to `onPage` as it ends.
class Reader {
 public:
  using PageHandler = std::function<void(PrintedPage&&)>;
  explicit Reader(PageHandler onPage) : onPage_(std::move(onPage)) {}

  // Takes more bytes. Returns false, with Error() set, at bytes that no
  // listing holds: another control sequence or control character, or a mode
  // change after the text of a line has begun.
  bool Feed(std::string_view bytes);
  // At the end of the stream: hands over a page that a form feed did not
  // end. False when the stream stopped inside a line.
  bool Finish();
  // The last byte so far was a form feed, which ends a complete listing.
  bool EndedWithFormFeed() const { return endedWithFormFeed_; }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(std::string why);
  void EndLine();
  void EndPage();
  enum class State { Text, Escape, ModeByte, CarriageReturn } state_ = State::Text;
  PageHandler onPage_;
  LineStart start_ = LineStart::KeepMode;
  PrintMode mode_;
  bool lineBegun_ = false;  // control bytes or text since the last line end
  std::string text_;
  PageBuilder builder_;
  bool endedWithFormFeed_ = false;
  std::string error_;
};

}  // namespace luntar::printer::escp
