#pragma once
// The printed page: what a listing puts on paper, whatever prints it. A page
// holds up to 66 lines (11 inches at 6 lines to the inch) in the order the
// printer takes them, grouped into the blocks that are written together;
// each line is a run of text in one print mode. Only the last page of a
// listing may be shorter.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printer/print_mode.h"

namespace luntar::printer {

inline constexpr std::size_t PageLines = 66;
inline constexpr int LinesPerInch = 6;

// What a line does to the printer's mode before its text.
enum class LineStart : std::uint8_t {
  KeepMode,    // prints in the mode of the line before
  Initialise,  // ESC @: every mode off
  SelectMode,  // ESC ! and the line's mode byte
};

struct PrintedLine {
  LineStart start = LineStart::KeepMode;
  PrintMode mode;    // the mode the text prints in, once `start` has acted
  std::string text;  // printable characters only, no control bytes
  friend bool operator==(const PrintedLine&, const PrintedLine&) = default;
};

// Lines that belong together, such as a page header or one year.
struct PrintedBlock {
  std::vector<PrintedLine> lines;
  friend bool operator==(const PrintedBlock&, const PrintedBlock&) = default;
};

struct PrintedPage {
  std::vector<PrintedBlock> blocks;
  std::size_t LineCount() const;
  friend bool operator==(const PrintedPage&, const PrintedPage&) = default;
};

// Builds pages line by line as a printer takes them: the mode carries from
// one line to the next, and across pages, until a line changes it.
class PageBuilder {
 public:
  void Line(std::string_view text);                      // in the current mode
  void InitialiseLine(std::string_view text);            // ESC @, then the text
  void ModeLine(PrintMode mode, std::string_view text);  // ESC ! mode, then the text
  // Closes the block that the lines since the last EndBlock form.
  void EndBlock();

  std::size_t PageLineCount() const;  // lines on the page being built
  bool PageIsEmpty() const { return PageLineCount() == 0; }
  // Hands the page over (its open block closed) and starts an empty one.
  PrintedPage TakePage();

 private:
  void Add(LineStart start, PrintMode mode, std::string_view text);
  PrintMode mode_;
  PrintedPage page_;
  PrintedBlock block_;
};

}  // namespace luntar::printer
