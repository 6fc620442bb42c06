/*
 * Appends one page to the caller's string, counting empty lines across blocks and writing them
 * only once a later line with text shows that they are not the foot of the page.
 */
#include "printer/plain_text.h"

namespace luntar::printer {

namespace {

constexpr char LineFeed = '\n';
constexpr char FormFeed = '\f';

}  // namespace

void AppendPlainTextPage(std::string& out, const PrintedPage& page) {
  std::size_t emptyLines = 0;  // held back until a line with text follows
  for (const PrintedBlock& block : page.blocks) {
    for (const PrintedLine& line : block.lines) {
      const std::size_t end = line.text.find_last_not_of(' ');
      // A line of blanks alone counts as empty too.
      if (end == std::string::npos) {
        ++emptyLines;
        continue;
      }
      out.append(emptyLines, LineFeed);
      emptyLines = 0;
      out.append(line.text, 0, end + 1);
      out.push_back(LineFeed);
    }
  }
  out.push_back(FormFeed);
}

}  // namespace luntar::printer
