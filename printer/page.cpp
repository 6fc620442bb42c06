/*
 * Gathers lines into an open block and blocks into an open page, which TakePage hands over. Every
 * line goes in through Add, which also stores the mode that later Line calls repeat.
 */
#include "printer/page.h"

#include <stdexcept>
#include <utility>

namespace luntar::printer {

std::size_t PrintedPage::LineCount() const {
  std::size_t count = 0;
  for (const PrintedBlock& block : blocks) count += block.lines.size();
  return count;
}

void PageBuilder::Add(LineStart start, PrintMode mode, std::string_view text) {
  // Checked before anything changes, so a refused 67th line leaves the mode and the block as they
  // were.
  if (PageLineCount() == PageLines) throw std::logic_error("a printed page holds 66 lines");
  mode_ = mode;
  block_.lines.push_back({start, mode, std::string(text)});
}

void PageBuilder::Line(std::string_view text) { Add(LineStart::KeepMode, mode_, text); }

void PageBuilder::InitialiseLine(std::string_view text) { Add(LineStart::Initialise, {}, text); }

void PageBuilder::ModeLine(PrintMode mode, std::string_view text) {
  Add(LineStart::SelectMode, mode, text);
}

void PageBuilder::EndBlock() {
  // Without this, TakePage right after EndBlock would add an empty block.
  if (block_.lines.empty()) return;
  page_.blocks.push_back(std::move(block_));
  block_ = {};
}

std::size_t PageBuilder::PageLineCount() const { return page_.LineCount() + block_.lines.size(); }

PrintedPage PageBuilder::TakePage() {
  EndBlock();
  return std::exchange(page_, {});
}

}  // namespace luntar::printer
