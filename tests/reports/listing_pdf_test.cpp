// The printed listing as a PDF, read back with poppler's tools: as many
// pages as the printer gets, on Letter, every line's text in its place and
// pitch, and the bold and bold italic faces of the listing's modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "printer/escp.h"
#include "printer/pdf/pdf_document.h"
#include "reports/text/listing_pages.h"
#include "tests/printer/pdf_reading.h"
#include "tests/reports/golden_listing.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;
using printer::PrintedPage;

// Letter inside quarter-inch margins: the 11-inch form drawn at 10.5/11 of
// its size, its 80 columns of 10 to the inch in the middle.
constexpr double Scale = 10.5 / 11;
constexpr FormGeometry LetterForm = {(612 - 576 * Scale) / 2, 18, 12 * Scale};
constexpr double HeaderPitch = 72.0 / 5 * Scale;  // double width
constexpr double BodyPitch = 72.0 / 20 * Scale;   // condensed elite
// A header of a four-digit page number is wider than the form's 8 inches
// at double width, and is narrowed to them.
double HeaderPitchOf(const std::string& header) {
  return std::min(HeaderPitch, 576 * Scale / static_cast<double>(header.size()));
}

using PageTexts = std::vector<std::vector<std::string>>;

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The text of every line a printer prints, page by page, without trailing
// blanks or the empty lines that end a page.
PageTexts TextsOf(const std::vector<PrintedPage>& pages) {
  PageTexts texts;
  for (const auto& page : pages) {
    auto& lines = texts.emplace_back();
    for (const auto& block : page.blocks) {
      for (const auto& line : block.lines) lines.push_back(Trimmed(line.text));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  }
  return texts;
}

std::vector<PrintedPage> PagesOfBytes(const std::string& bytes) {
  std::vector<PrintedPage> pages;
  printer::escp::Reader reader([&](PrintedPage&& page) { pages.push_back(std::move(page)); });
  EXPECT_TRUE(reader.Feed(bytes) && reader.Finish()) << reader.Error();
  return pages;
}

class ListingPdfTest : public ::testing::Test {
 protected:
  void SetUp() override { path = TemporaryPdfPath(); }
  void TearDown() override { fs::remove(path); }

  // The listing drawn as a PDF into `path`; its pages kept in `pages`.
  void WriteListing(std::int16_t first, std::int16_t last) {
    std::ofstream file(path, std::ios::binary);
    ASSERT_TRUE(file.is_open());
    printer::PdfDocument document(printer::Sheet{printer::LetterPaper()},
                                  reports::ListingTitle(first, last),
                                  [&file](std::string_view bytes) {
                                    return static_cast<bool>(file.write(
                                        bytes.data(), static_cast<std::streamsize>(bytes.size())));
                                  });
    reports::ForEachListingPage(first, last, [&](const PrintedPage& page) {
      document.AddPage(page);
      pages.push_back(page);
    });
    document.Finish();
    file.close();
    ASSERT_FALSE(file.fail());
  }

  // Every line as poppler finds it, against `expected`; the header's and the
  // years' lines at their pitches.
  void ExpectLines(const PageTexts& expected) const {
    const auto placed = PlaceWords(PdfWords(path), static_cast<int>(expected.size()), LetterForm);
    ASSERT_EQ(placed.size(), expected.size());
    for (std::size_t page = 0; page < expected.size(); ++page) {
      std::vector<std::string> texts;
      for (const auto& line : placed[page]) texts.push_back(line.text);
      ASSERT_EQ(texts, expected[page]) << "page " << page + 1;
      ASSERT_GE(placed[page].size(), 2U);
      EXPECT_NEAR(placed[page][1].pitch, HeaderPitchOf(expected[page][1]), 0.01)
          << "page " << page + 1;
      for (std::size_t line = 3; line < placed[page].size(); ++line) {
        if (placed[page][line].text.empty()) continue;
        EXPECT_NEAR(placed[page][line].pitch, BodyPitch, 0.01)
            << "page " << page + 1 << " line " << line + 1;
      }
    }
  }

  // pdftotext -layout gives the same lines in the same order.
  void ExpectLayoutText(const PageTexts& expected) const {
    PageTexts squeezed;
    for (const auto& page : expected) {
      auto& lines = squeezed.emplace_back();
      for (const auto& line : page) {
        if (!line.empty()) lines.push_back(Squeezed(line));
      }
    }
    EXPECT_EQ(SqueezedLayoutLines(path), squeezed);
  }

  std::string path;
  std::vector<PrintedPage> pages;
};

struct GoldenCase {
  const char* name;
  std::int16_t first;
  std::int16_t last;
  const char* golden;
  const char* title;
};

class ListingPdfGolden : public ListingPdfTest, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ListingPdfGolden, ShowsWhatThePrinterPrints) {
  WriteListing(GetParam().first, GetParam().last);
  const PageTexts expected = TextsOf(PagesOfBytes(GoldenBytes(GetParam().golden)));
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, static_cast<int>(expected.size()));
  EXPECT_NEAR(info.width, 612, 0.01);
  EXPECT_NEAR(info.height, 792, 0.01);
  EXPECT_EQ(info.title, GetParam().title);
  ExpectLines(expected);
  ExpectLayoutText(expected);
  auto fonts = PdfFontNames(path);
  std::sort(fonts.begin(), fonts.end());
  EXPECT_EQ(fonts, (std::vector<std::string>{"DejaVuSansMono-Bold", "DejaVuSansMono-BoldOblique"}))
      << "bold for the header, bold italic for the years";
}

INSTANTIATE_TEST_SUITE_P(
    Listings, ListingPdfGolden,
    ::testing::Values(GoldenCase{"Defaults", 31, 31, "defaults.txt", "Holy Days 31 AD to 31 AD"},
                      GoldenCase{"FiveYearsFillAPage", 1989, 1993, "five_years.txt",
                                 "Holy Days 1989 AD to 1993 AD"},
                      GoldenCase{"SixYearsStartPageTwo", 1989, 1994, "six_years.txt",
                                 "Holy Days 1989 AD to 1994 AD"},
                      GoldenCase{"NoYearZero", -2, 2, "bc_to_ad.txt", "Holy Days 2 BC to 2 AD"},
                      GoldenCase{"LastYearBeforeTheFirst", 2000, 1990, "last_before_first.txt",
                                 "Holy Days 2000 AD to 1990 AD"}),
    CaseName{});

TEST_F(ListingPdfTest, TheLongestListingHasAllItsPagesAndLines) {
  WriteListing(-3761, 4015);
  ASSERT_EQ(pages.size(), 1556U);
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 1556);
  EXPECT_EQ(info.title, "Holy Days 3761 BC to 4015 AD");
  const PageTexts expected = TextsOf(pages);
  ExpectLines(expected);
  ExpectLayoutText(expected);
}

}  // namespace
}  // namespace luntar::test_support
