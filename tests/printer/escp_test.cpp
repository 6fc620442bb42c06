// The ESC/P bytes of printed pages, and the reader that turns such a stream
// back into pages as a printer with an 11-inch form would print it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/escp.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using printer::LineStart;
using printer::PrintedLine;
using printer::PrintedPage;
using printer::PrintMode;
namespace escp = printer::escp;

// LineBytes gives a line without its line end: KeepMode puts nothing before the text, Initialise
// puts ESC @, and SelectMode puts ESC ! and the mode as one raw byte. KeepMode leaves the mode out
// even when the line carries one, as 0x5D here.
TEST(EscpBytes, EachLineStartsWithItsControlBytes) {
  EXPECT_EQ(escp::LineBytes({LineStart::KeepMode, PrintMode{0x5D}, "text"}), "text");
  EXPECT_EQ(escp::LineBytes({LineStart::Initialise, {}, ""}), "\x1b@");
  EXPECT_EQ(escp::LineBytes({LineStart::SelectMode, PrintMode{0xB8}, "Luntar 1"}),
            "\x1b!\xb8Luntar 1");
  // Mode 0 is a NUL byte in the stream. The expected string therefore needs its length, 4 for ESC,
  // !, NUL and x; built from the literal alone it would stop after the second byte.
  EXPECT_EQ(escp::LineBytes({LineStart::SelectMode, PrintMode{0}, "x"}),
            std::string("\x1b!\0x", 4));
  // AppendLine adds to what is already there and closes the line with CR LF, so an empty line that
  // keeps its mode is just those two bytes.
  std::string out = "before\r\n";
  escp::AppendLine(out, {LineStart::KeepMode, {}, ""});
  EXPECT_EQ(out, "before\r\n\r\n");
}

// Reads `bytes` in pieces of `piece` bytes and keeps the pages.
struct ReadResult {
  bool fed = false;
  bool finished = false;
  std::vector<PrintedPage> pages;
  std::string error;
  bool endedWithFormFeed = false;
};

ReadResult Read(std::string_view bytes, std::size_t piece = 4096) {
  ReadResult result;
  escp::Reader reader([&](PrintedPage&& page) { result.pages.push_back(std::move(page)); });
  result.fed = true;
  // Nothing more is fed after a refused piece. The last substr is cut to what is left, and an
  // empty stream skips the loop with `fed` still true, so Finish is tried on it too.
  for (std::size_t at = 0; at < bytes.size() && result.fed; at += piece) {
    result.fed = reader.Feed(bytes.substr(at, piece));
  }
  // Asked before Finish, so the answer rests on the bytes fed alone.
  result.endedWithFormFeed = reader.EndedWithFormFeed();
  result.finished = result.fed && reader.Finish();
  result.error = reader.Error();
  return result;
}

std::string Lines(std::size_t count, std::string_view text) {
  std::string bytes;
  for (std::size_t line = 0; line < count; ++line) bytes.append(text).append("\r\n");
  return bytes;
}

std::string Bytes(const std::vector<PrintedPage>& pages) {
  std::string bytes;
  for (const auto& page : pages) escp::AppendPage(bytes, page);
  return bytes;
}

TEST(EscpReader, TakesBackTheModesOfEveryLine) {
  const auto result =
      Read("\x1b@\r\n\x1b!\xb8Luntar 1\r\n\x1b@\r\n\x1b!\x5dPassover\r\nFirst Day\r\n");
  ASSERT_TRUE(result.finished) << result.error;
  ASSERT_EQ(result.pages.size(), 1U);
  const std::vector<PrintedLine> expected = {
      {LineStart::Initialise, {}, ""},
      {LineStart::SelectMode, PrintMode{0xB8}, "Luntar 1"},
      {LineStart::Initialise, {}, ""},
      {LineStart::SelectMode, PrintMode{0x5D}, "Passover"},
      {LineStart::KeepMode, PrintMode{0x5D}, "First Day"},
  };
  ASSERT_EQ(result.pages[0].blocks.size(), 1U);
  EXPECT_EQ(result.pages[0].blocks[0].lines, expected);
}

// The 135 lines must split as 66, 66 and 3 whatever the size of the pieces. Pieces of one byte cut
// each command and each CR LF apart, so the reader has to remember its place between calls of
// Feed.
TEST(EscpReader, DividesPagesEverySixtySixLines) {
  const std::string bytes = Lines(66, "\x1b!\x05page one") + Lines(66, "two") + Lines(3, "three");
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, bytes.size()}) {
    const auto result = Read(bytes, piece);
    ASSERT_TRUE(result.finished) << result.error;
    ASSERT_EQ(result.pages.size(), 3U) << "in pieces of " << piece;
    EXPECT_EQ(result.pages[0].LineCount(), 66U);
    EXPECT_EQ(result.pages[1].LineCount(), 66U);
    EXPECT_EQ(result.pages[2].LineCount(), 3U);
    EXPECT_EQ(result.pages[1].blocks[0].lines[0].mode, PrintMode{0x05}) << "carried over the page";
    EXPECT_EQ(Bytes(result.pages), bytes) << "read back, the pages give the same bytes";
  }
}

TEST(EscpReader, AFormFeedEjectsThePageAndEndsTheListing) {
  auto result = Read(Lines(2, "a") + "\f");
  ASSERT_TRUE(result.finished);
  EXPECT_TRUE(result.endedWithFormFeed);
  ASSERT_EQ(result.pages.size(), 1U);
  EXPECT_EQ(result.pages[0].LineCount(), 2U);

  result = Read(Lines(66, "full") + "\f");
  EXPECT_TRUE(result.endedWithFormFeed);
  EXPECT_EQ(result.pages.size(), 1U) << "at the top of a form it ejects no blank page";

  // Another line follows this form feed, so it parts two pages but does not count as the end of
  // the listing.
  result = Read(Lines(2, "a") + "\f" + Lines(1, "b"));
  ASSERT_TRUE(result.finished);
  EXPECT_FALSE(result.endedWithFormFeed);
  EXPECT_EQ(result.pages.size(), 2U);

  // A form feed also closes a line that has no CR LF yet. A line still open when the stream stops
  // is refused instead, as in the EndsInsideALine case.
  result = Read("unfinished line\f");
  ASSERT_TRUE(result.finished);
  ASSERT_EQ(result.pages.size(), 1U);
  EXPECT_EQ(result.pages[0].blocks[0].lines[0].text, "unfinished line");
}

TEST(EscpReader, AnEmptyStreamHasNoPages) {
  const auto result = Read("");
  EXPECT_TRUE(result.finished);
  EXPECT_TRUE(result.pages.empty());
  EXPECT_FALSE(result.endedWithFormFeed);
}

struct BadStreamCase {
  const char* name;
  std::string_view bytes;
};

class EscpReaderBadStream : public ::testing::TestWithParam<BadStreamCase> {};

// `fed` is not checked, so a case passes whether Feed or Finish refuses the stream.
TEST_P(EscpReaderBadStream, IsRefusedWithAReason) {
  const auto result = Read(GetParam().bytes);
  EXPECT_FALSE(result.finished);
  EXPECT_FALSE(result.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Streams, EscpReaderBadStream,
    ::testing::Values(BadStreamCase{"OtherCommand", "\x1bxline\r\n"},
                      BadStreamCase{"CarriageReturnAlone", "a\rb\r\n"},
                      BadStreamCase{"LineFeedAlone", "a\nb\r\n"}, BadStreamCase{"Tab", "a\tb\r\n"},
                      BadStreamCase{"ModeChangeInsideALine", "bold \x1b!\x08word\r\n"},
                      BadStreamCase{"EndsInsideALine", "a\r\nb"},
                      BadStreamCase{"EndsInsideACommand", "a\r\n\x1b!"},
                      BadStreamCase{"EndsBeforeTheLineFeed", "a\r"}),
    CaseName{});

}  // namespace
}  // namespace luntar::test_support
