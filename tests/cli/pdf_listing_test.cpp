// luntar-dates --format pdf in-process: the pages of the printed listing in
// a PDF, read back with poppler's tools, and a sink that fails.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/pdf_listing.h"
#include "tests/printer/pdf_reading.h"

namespace luntar::test_support {
namespace {

// Hands cli::WritePdfListing two sinks: one stores the bytes in a temporary file, the other gives
// up partway. The first test closes its file before poppler's tools open it by name; the second
// looks only at the outcome.
TEST(PdfListing, HasThePagesOfThePrintedListing) {
  const std::string path = TemporaryPdfPath();
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string why;
  const auto outcome =
      cli::WritePdfListing(1989, 1994, printer::Paper::A4, [file](std::string_view bytes) {
        // A short write returns false, which is how a sink tells the writer to stop.
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
      }, why);
  // Closing flushes what stdio still buffers, so the readers below see the whole file.
  ASSERT_EQ(std::fclose(file), 0);
  EXPECT_EQ(outcome, cli::PdfOutcome::Done) << why;
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 2);
  EXPECT_EQ(info.title, "Holy Days 1989 AD to 1994 AD");
  // A4 is 210 mm wide: 210 / 25.4 * 72 gives 595.28 points.
  EXPECT_NEAR(info.width, 595.28, 0.01);
  const auto pages = SqueezedLayoutLines(path);
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0].at(0), "Luntar 1 page 1");
  EXPECT_EQ(pages[0].at(1), "Holy Days for 1989 AD");
  EXPECT_EQ(pages[1].at(0), "Luntar 1 page 2");
  EXPECT_EQ(pages[1].at(1), "Holy Days for 1994 AD");
  std::filesystem::remove(path);
}

TEST(PdfListing, ASinkThatFailsIsTold) {
  // Summed over all calls: the sink refuses once 10000 bytes have come, which the long span of
  // years is there to reach.
  std::size_t taken = 0;
  std::string why;
  const auto outcome = cli::WritePdfListing(-3761, 4015, printer::Paper::Letter,
                                            [&taken](std::string_view bytes) {
                                              taken += bytes.size();
                                              return taken < 10000;
                                            },
                                            why);
  EXPECT_EQ(outcome, cli::PdfOutcome::SinkFailed);
}

}  // namespace
}  // namespace luntar::test_support
