// The PDF of printed pages, read back with poppler's tools: the pitch and
// face of every print mode, 66 lines to an 11-inch form, Letter and A4,
// underlines, and a document that cannot be written or is left unfinished.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "printer/page.h"
#include "printer/pdf/pdf_document.h"
#include "tests/printer/pdf_reading.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;
using printer::Paper;
using printer::PrintedPage;
using printer::PrintMode;

// Where a printer puts its lines: 6 to the inch from the top of an 11-inch
// form, 80 columns of 10 to the inch; both centred on the sheet.
constexpr double LineHeight = 72.0 / 6;
constexpr double PrintWidth = 80 * 72.0 / 10;
constexpr double FormHeight = 66 * LineHeight;
constexpr double LetterWidth = 612, LetterHeight = 792;
constexpr double A4Width = 595.28, A4Height = 841.89;

FormGeometry FormOn(double width, double height) {
  return {(width - PrintWidth) / 2, (height - FormHeight) / 2, LineHeight};
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { path = TemporaryPdfPath(); }
  void TearDown() override { fs::remove(path); }

  // Writes the pages as a PDF to `path`.
  void Write(const std::vector<PrintedPage>& pages, Paper paper = Paper::Letter,
             std::string_view title = "Test pages") {
    std::ofstream file(path, std::ios::binary);
    ASSERT_TRUE(file.is_open());
    {
      printer::PdfDocument document(paper, title, [&file](std::string_view bytes) {
        return static_cast<bool>(
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
      });
      for (const auto& page : pages) document.AddPage(page);
      document.Finish();
      EXPECT_EQ(document.PageCount(), pages.size());
    }
    file.close();
    ASSERT_FALSE(file.fail());
  }

  std::vector<std::vector<PlacedLine>> Lines(const FormGeometry& form) const {
    return PlaceWords(PdfWords(path), ReadPdfInfo(path).pages, form);
  }

  std::string path;
};

PrintedPage PageOf(std::initializer_list<std::pair<std::uint8_t, std::string_view>> lines) {
  printer::PageBuilder builder;
  for (const auto& [mode, text] : lines) builder.ModeLine(PrintMode{mode}, text);
  return builder.TakePage();
}

struct ModeCase {
  const char* name;
  std::uint8_t mode;
  double pitch;      // points per character
  const char* font;  // the face it prints in
};

class PdfModeTest : public PdfDocumentTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(PdfModeTest, PrintsAtItsPitchInItsFace) {
  // Short enough for double width to stay on the sheet.
  const std::string text = "Luntar 1   page 1556 .- *";
  Write({PageOf({{GetParam().mode, text}})});
  const auto lines = Lines(FormOn(LetterWidth, LetterHeight));
  ASSERT_EQ(lines.size(), 1U);
  ASSERT_EQ(lines[0].size(), 1U);
  EXPECT_EQ(lines[0][0].text, text);
  EXPECT_NEAR(lines[0][0].pitch, GetParam().pitch, 0.01);
  EXPECT_EQ(PdfFontNames(path), std::vector<std::string>{GetParam().font});
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PdfModeTest,
    ::testing::Values(ModeCase{"Pica", 0x00, 7.2, "DejaVuSansMono"},
                      ModeCase{"Elite", 0x01, 6.0, "DejaVuSansMono"},
                      ModeCase{"Condensed", 0x04, 4.2, "DejaVuSansMono"},
                      ModeCase{"CondensedElite", 0x05, 3.6, "DejaVuSansMono"},
                      ModeCase{"DoubleWidth", 0x20, 14.4, "DejaVuSansMono"},
                      ModeCase{"DoubleWidthCondensedElite", 0x25, 7.2, "DejaVuSansMono"},
                      ModeCase{"Emphasized", 0x08, 7.2, "DejaVuSansMono-Bold"},
                      ModeCase{"DoubleStrike", 0x10, 7.2, "DejaVuSansMono-Bold"},
                      ModeCase{"Italic", 0x40, 7.2, "DejaVuSansMono-Oblique"},
                      ModeCase{"BoldItalic", 0x48, 7.2, "DejaVuSansMono-BoldOblique"},
                      ModeCase{"UnderlineAlone", 0x80, 7.2, "DejaVuSansMono"},
                      ModeCase{"ListingHeader", 0xB8, 14.4, "DejaVuSansMono-Bold"},
                      ModeCase{"ListingTitle", 0xDD, 3.6, "DejaVuSansMono-BoldOblique"}),
    CaseName{});

std::vector<PrintedPage> NumberedLines(std::size_t count) {
  printer::PageBuilder builder;
  for (std::size_t line = 1; line <= count; ++line) builder.Line("line " + std::to_string(line));
  return {builder.TakePage()};
}

TEST_F(PdfDocumentTest, SixtySixLinesFillAnElevenInchLetterPage) {
  Write(NumberedLines(66), Paper::Letter, "Sixty-six lines");
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.width, LetterWidth, 0.01);
  EXPECT_NEAR(info.height, LetterHeight, 0.01);
  EXPECT_EQ(info.title, "Sixty-six lines");
  const auto lines = Lines(FormOn(LetterWidth, LetterHeight));
  ASSERT_EQ(lines.at(0).size(), 66U);
  for (std::size_t line = 0; line < 66; ++line) {
    EXPECT_EQ(lines[0][line].text, "line " + std::to_string(line + 1));
    EXPECT_NEAR(lines[0][line].pitch, 7.2, 0.01) << "10 characters to the inch";
  }
  const auto words = PdfWords(path);
  EXPECT_LT(words.front().yMin, LineHeight) << "the first line at the top of the form";
  EXPECT_GT(words.back().yMax, LetterHeight - LineHeight) << "the last at its foot";
  EXPECT_LE(words.back().yMax, LetterHeight);
}

TEST_F(PdfDocumentTest, AFourCarriesTheSameLinesWithMoreMargin) {
  Write(NumberedLines(66), Paper::A4);
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_NEAR(info.width, A4Width, 0.01);
  EXPECT_NEAR(info.height, A4Height, 0.01);
  const auto lines = Lines(FormOn(A4Width, A4Height));
  ASSERT_EQ(lines.at(0).size(), 66U);
  for (std::size_t line = 0; line < 66; ++line) {
    EXPECT_EQ(lines[0][line].text, "line " + std::to_string(line + 1));
  }
}

TEST_F(PdfDocumentTest, PagesKeepTheirOrderAndAnEmptyPageIsAPage) {
  printer::PageBuilder builder;
  builder.Line("first page");
  auto pages = std::vector<PrintedPage>{builder.TakePage(), PrintedPage{}};
  builder.Line("");
  builder.Line("third page, second line");
  pages.push_back(builder.TakePage());
  Write(pages);
  const auto lines = Lines(FormOn(LetterWidth, LetterHeight));
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].at(0).text, "first page");
  EXPECT_TRUE(lines[1].empty());
  ASSERT_EQ(lines[2].size(), 2U);
  EXPECT_EQ(lines[2][1].text, "third page, second line");
}

TEST_F(PdfDocumentTest, ABytePastPrintableAsciiPrintsAsAQuestionMark) {
  Write({PageOf({{0,
                  "a\x7f"
                  "b\xe9"
                  "c"}})});
  EXPECT_EQ(Lines(FormOn(LetterWidth, LetterHeight)).at(0).at(0).text, "a?b?c");
}

TEST_F(PdfDocumentTest, UnderlineRunsUnderTheBlanksToo) {
  // At 20 characters to the inch; the same text underlined and not.
  const std::string text = "Holy Days for 31  AD  ";
  Write({PageOf({{0xDD, text}, {0x5D, text}})});
  constexpr int DotsPerPoint = 2;
  const GreyImage image = RasterisePage(path, 1, 72 * DotsPerPoint);
  // The darkest dot of a column from the baseline to the foot of the line.
  const auto darkestBelowBaseline = [&](double x, int line) {
    const double baseline = LineHeight * line + 9;
    int darkest = 255;
    for (auto y = static_cast<int>(baseline * DotsPerPoint);
         y < static_cast<int>(LineHeight * (line + 1) * DotsPerPoint); ++y) {
      darkest = std::min(darkest, image.At(static_cast<int>(x * DotsPerPoint), y));
    }
    return darkest;
  };
  const FormGeometry form = FormOn(LetterWidth, LetterHeight);
  constexpr double Pitch = 3.6;
  for (std::size_t column = 0; column < text.size(); ++column) {
    if (text[column] != ' ') continue;  // a letter may reach below the baseline
    const double middle = form.left + (static_cast<double>(column) + 0.5) * Pitch;
    EXPECT_LT(darkestBelowBaseline(middle, 0), 128) << "no underline under the blank " << column;
    EXPECT_GT(darkestBelowBaseline(middle, 1), 200) << "an underline without the mode " << column;
  }
  const double pastTheEnd = form.left + (static_cast<double>(text.size()) + 1) * Pitch;
  EXPECT_GT(darkestBelowBaseline(pastTheEnd, 0), 200) << "the underline goes on past the line";
}

TEST_F(PdfDocumentTest, ASinkThatFailsMakesTheDocumentFail) {
  std::size_t taken = 0;
  bool failed = false;
  try {
    printer::PdfDocument document(Paper::Letter, "failing", [&](std::string_view bytes) {
      taken += bytes.size();
      return taken < 2000;
    });
    for (const auto& page : NumberedLines(66)) {
      for (int copy = 0; copy < 20; ++copy) document.AddPage(page);
    }
    document.Finish();
  } catch (const printer::PdfFailure&) {
    failed = true;
  }
  EXPECT_TRUE(failed) << "the document went on after its sink failed";
}

TEST_F(PdfDocumentTest, AnUnfinishedDocumentDoesNotEndAsIfComplete) {
  std::string abandoned;
  {
    printer::PdfDocument document(Paper::Letter, "abandoned", [&](std::string_view bytes) {
      abandoned += bytes;
      return true;
    });
    document.AddPage(NumberedLines(66)[0]);
  }
  EXPECT_EQ(abandoned.find("%%EOF"), std::string::npos);
  std::string finished;
  {
    printer::PdfDocument document(Paper::Letter, "finished", [&](std::string_view bytes) {
      finished += bytes;
      return true;
    });
    document.AddPage(NumberedLines(66)[0]);
    document.Finish();
  }
  EXPECT_TRUE(finished.starts_with("%PDF-"));
  EXPECT_NE(finished.find("%%EOF"), std::string::npos);
}

}  // namespace
}  // namespace luntar::test_support
