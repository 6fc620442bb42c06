/*
 * Writes pages as ESC/P bytes and rebuilds them from such a stream, one byte at a time. Feed
 * gathers a line's control bytes and text, EndLine passes them to the page builder, and EndPage
 * hands the page on. The parsing state outlives each call, so a sequence may be split between
 * pieces. The first error sticks: later calls to Feed and Finish return false.
 */
#include "printer/escp.h"

namespace luntar::printer::escp {

namespace {

constexpr char Escape = '\x1b';
constexpr char InitialiseCommand = '@';
constexpr char MasterSelectCommand = '!';
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr unsigned char FirstPrintable = 32;
constexpr unsigned char Delete = 127;

bool IsPrintable(char byte) {
  // As a signed char, bytes from 128 up would be negative and fail the test against 32; unsigned,
  // they count as printable.
  const auto value = static_cast<unsigned char>(byte);
  return value >= FirstPrintable && value != Delete;
}

}  // namespace

std::string LineBytes(const PrintedLine& line) {
  std::string bytes;
  switch (line.start) {
    case LineStart::KeepMode: break;
    case LineStart::Initialise: bytes.append(Initialise); break;
    case LineStart::SelectMode:
      bytes.append(MasterSelect).push_back(static_cast<char>(line.mode.bits));
      break;
  }
  bytes.append(line.text);
  return bytes;
}

void AppendLine(std::string& out, const PrintedLine& line) {
  out.append(LineBytes(line)).append(LineEnd);
}

void AppendPage(std::string& out, const PrintedPage& page) {
  for (const PrintedBlock& block : page.blocks) {
    for (const PrintedLine& line : block.lines) AppendLine(out, line);
  }
}

bool Reader::Fail(std::string why) {
  error_ = std::move(why);
  return false;
}

void Reader::EndLine() {
  switch (start_) {
    case LineStart::KeepMode: builder_.Line(text_); break;
    case LineStart::Initialise: builder_.InitialiseLine(text_); break;
    case LineStart::SelectMode: builder_.ModeLine(mode_, text_); break;
  }
  // A mode belongs to the line it came with; without this reset the next line would repeat it.
  start_ = LineStart::KeepMode;
  lineBegun_ = false;
  text_.clear();
  if (builder_.PageLineCount() == PageLines) EndPage();
}

void Reader::EndPage() {
  // A form feed or the end of the stream hands over nothing when the builder's page is empty.
  if (!builder_.PageIsEmpty()) onPage_(builder_.TakePage());
}

bool Reader::Feed(std::string_view bytes) {
  if (!error_.empty()) return false;
  for (const char byte : bytes) {
    if (endedWithFormFeed_ && byte != FormFeed) endedWithFormFeed_ = false;
    switch (state_) {
      case State::Escape:
        if (byte == InitialiseCommand) {
          start_ = LineStart::Initialise;
          mode_ = {};
          state_ = State::Text;
        } else if (byte == MasterSelectCommand) {
          state_ = State::ModeByte;
        } else {
          return Fail("an ESC/P command that a listing does not use");
        }
        continue;
      case State::ModeByte:
        // Any value is a mode, even 13 or 27, so it is taken here before the tests below could
        // read it as a control character.
        start_ = LineStart::SelectMode;
        mode_.bits = static_cast<std::uint8_t>(byte);
        state_ = State::Text;
        continue;
      case State::CarriageReturn:
        if (byte != LineFeed) return Fail("a carriage return without a line feed");
        EndLine();
        state_ = State::Text;
        continue;
      case State::Text: break;
    }
    if (byte == Escape) {
      if (!text_.empty()) return Fail("a print mode changed inside a line");
      lineBegun_ = true;
      state_ = State::Escape;
    } else if (byte == CarriageReturn) {
      state_ = State::CarriageReturn;
    } else if (byte == FormFeed) {
      // As a printer does: the line so far is printed, then the page ejected.
      if (lineBegun_) EndLine();
      EndPage();
      endedWithFormFeed_ = true;
    } else if (IsPrintable(byte)) {
      lineBegun_ = true;
      text_.push_back(byte);
    } else {
      return Fail("a control character that a listing does not use");
    }
  }
  return true;
}

bool Reader::Finish() {
  if (!error_.empty()) return false;
  // The state test catches what lineBegun_ misses: a carriage return on an empty line, cut off
  // before its line feed.
  if (lineBegun_ || state_ != State::Text) return Fail("the stream ended inside a line");
  EndPage();
  return true;
}

}  // namespace luntar::printer::escp
