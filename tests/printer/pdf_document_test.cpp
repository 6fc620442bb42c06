// The PDF of printed pages, read back with poppler's tools: the pitch and
// face of every print mode, 66 lines to an 11-inch form kept inside the
// printable area of Letter and A4, the text as copying gives it back, the
// fonts embedded, underlines, and a document that cannot be written or is
// left unfinished.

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
using printer::Sheet;

constexpr double LineHeight = 72.0 / 6;
constexpr double LetterWidth = 612, LetterHeight = 792;
constexpr double A4Width = 595.28, A4Height = 841.89;
constexpr double QuarterInch = 18;

// Paper with room for the whole 8 by 11 inch form inside quarter-inch
// margins, so that it is drawn as it is: 80 columns of 10 to the inch and
// 6 lines to the inch, its top left corner half an inch in.
const Sheet Roomy{Paper{"roomy", 9 * 72.0, 12 * 72.0}};
constexpr FormGeometry RoomyForm = {36, 36, LineHeight};

// Letter inside quarter-inch margins: 10.5 of the form's 11 inches fit, so
// it is drawn at 10.5/11 of its size, its top at the top margin and its
// 7.64 inches of width in the middle.
constexpr double LetterScale = 10.5 / 11;
constexpr FormGeometry LetterForm = {(LetterWidth - 576 * LetterScale) / 2, QuarterInch,
                                     LineHeight* LetterScale};

class PdfDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { path = TemporaryPdfPath(); }
  void TearDown() override { fs::remove(path); }

  // Writes the pages as a PDF to `path`.
  void Write(const std::vector<PrintedPage>& pages, const Sheet& sheet = Roomy,
             std::string_view title = "Test pages") {
    std::ofstream file(path, std::ios::binary);
    ASSERT_TRUE(file.is_open());
    {
      printer::PdfDocument document(sheet, title, [&file](std::string_view bytes) {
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
  const auto lines = Lines(RoomyForm);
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

TEST_F(PdfDocumentTest, SixtySixLinesFillThePrintableHeightOfLetter) {
  Write(NumberedLines(66), Sheet{printer::LetterPaper()}, "Sixty-six lines");
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 1);
  EXPECT_NEAR(info.width, LetterWidth, 0.01);
  EXPECT_NEAR(info.height, LetterHeight, 0.01);
  EXPECT_EQ(info.title, "Sixty-six lines");
  const auto lines = Lines(LetterForm);
  ASSERT_EQ(lines.at(0).size(), 66U);
  for (std::size_t line = 0; line < 66; ++line) {
    EXPECT_EQ(lines[0][line].text, "line " + std::to_string(line + 1));
    EXPECT_NEAR(lines[0][line].pitch, 7.2 * LetterScale, 0.01) << "10 to the inch, made smaller";
  }
  const auto words = PdfWords(path);
  EXPECT_GE(words.front().yMin, QuarterInch) << "the first line below the top margin";
  EXPECT_LT(words.front().yMin, QuarterInch + LineHeight * LetterScale);
  EXPECT_LE(words.back().yMax, LetterHeight - QuarterInch) << "the last above the bottom one";
  EXPECT_GT(words.back().yMax, LetterHeight - QuarterInch - LineHeight * LetterScale);
}

TEST_F(PdfDocumentTest, AFourCarriesTheSameLinesInsideItsMargins) {
  const auto a4 = printer::PaperNamed("a4");
  ASSERT_TRUE(a4);
  Write(NumberedLines(66), Sheet{*a4});
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_NEAR(info.width, A4Width, 0.01);
  EXPECT_NEAR(info.height, A4Height, 0.01);
  // The 8 inches of the form in the 7.77 between the side margins.
  const double scale = (A4Width - 2 * QuarterInch) / 576;
  const auto lines = Lines({QuarterInch, (A4Height - 792 * scale) / 2, LineHeight * scale});
  ASSERT_EQ(lines.at(0).size(), 66U);
  for (std::size_t line = 0; line < 66; ++line) {
    EXPECT_EQ(lines[0][line].text, "line " + std::to_string(line + 1));
    EXPECT_NEAR(lines[0][line].pitch, 7.2 * scale, 0.01);
  }
}

TEST_F(PdfDocumentTest, NoGlyphLeavesThePrintableAreaOfUnevenMargins) {
  // A wide left margin and a deep bottom one, as some printers have; lines
  // at every edge of the form, the widest a listing prints among them.
  printer::PageBuilder builder;
  builder.ModeLine(PrintMode{0xB8}, "Luntar 1                        page 1556");
  for (int line = 2; line < 66; ++line) builder.ModeLine(PrintMode{0}, std::string(80, 'W'));
  const printer::Margins margins{72, 12, 12, 90};
  Write({builder.TakePage()}, Sheet{printer::LetterPaper(), margins});
  const auto words = PdfWords(path);
  ASSERT_EQ(words.size(), 65U);
  for (const PdfWord& word : words) {
    EXPECT_GE(word.xMin, margins.left - 0.01) << word.text;
    EXPECT_LE(word.xMax, LetterWidth - margins.right + 0.01) << word.text;
    EXPECT_GE(word.yMin, margins.top - 0.01) << word.text;
    EXPECT_LE(word.yMax, LetterHeight - margins.bottom + 0.01) << word.text;
  }
  EXPECT_GT(words.back().yMax, LetterHeight - margins.bottom - 2 * LineHeight)
      << "the form fills the height";
}

TEST_F(PdfDocumentTest, ALineWiderThanTheFormIsNarrowedToFitIt) {
  // 41 characters of double width are 8.2 inches, the form 8.
  const std::string header = "Luntar 1                        page 1556";
  Write({PageOf({{0xB8, header}, {0x00, std::string(80, '-')}})});
  const auto words = PdfWords(path);
  ASSERT_EQ(words.size(), 2U);
  EXPECT_EQ(words[0].text, header);
  EXPECT_NEAR(words[0].xMin, RoomyForm.left, 0.01);
  EXPECT_NEAR(words[0].xMax, words[1].xMax, 0.01) << "as wide as 80 columns, no wider";
}

TEST_F(PdfDocumentTest, CopiedTextKeepsEveryBlankOfTheLines) {
  // The blanks between the columns, before a line and after it.
  const std::vector<std::string> texts = {
      "Passover.....................- Wednesday  April     19  *",
      "                  Last Day...- Wednesday  April     26",
      "Holy Days for 1989  AD  ",
  };
  printer::PageBuilder builder;
  for (const auto& text : texts) builder.ModeLine(PrintMode{0x5D}, text);
  Write({builder.TakePage()});
  const auto raw = RawTextLines(path);
  ASSERT_EQ(raw.size(), 1U);
  EXPECT_EQ(raw[0], texts);
}

TEST_F(PdfDocumentTest, EveryFaceIsEmbeddedAsASubsetWithItsUnicode) {
  Write({PageOf({{0x00, "regular"}, {0x08, "bold"}, {0x40, "italic"}, {0x48, "bold italic"}})});
  const auto fonts = PdfFonts(path);
  ASSERT_EQ(fonts.size(), 4U);
  for (const PdfFont& font : fonts) {
    EXPECT_EQ(font.type, "TrueType") << font.name;
    EXPECT_TRUE(font.embedded) << font.name;
    EXPECT_TRUE(font.subset) << font.name;
    EXPECT_TRUE(font.unicode) << font.name;
    EXPECT_EQ(font.name.find('+'), 6U) << "a subset's six capitals: " << font.name;
  }
  EXPECT_LT(fs::file_size(path), 100'000U) << "the faces' subsets, not their whole files";
}

TEST_F(PdfDocumentTest, PagesKeepTheirOrderAndAnEmptyPageIsAPage) {
  printer::PageBuilder builder;
  builder.Line("first page");
  auto pages = std::vector<PrintedPage>{builder.TakePage(), PrintedPage{}};
  builder.Line("");
  builder.Line("third page, second line");
  pages.push_back(builder.TakePage());
  Write(pages);
  const auto lines = Lines(RoomyForm);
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
  EXPECT_EQ(Lines(RoomyForm).at(0).at(0).text, "a?b?c");
}

TEST_F(PdfDocumentTest, UnderlineRunsUnderTheBlanksToo) {
  // At 20 characters to the inch; the same text underlined and not.
  const std::string text = "Holy Days for 31  AD  ";
  Write({PageOf({{0xDD, text}, {0x5D, text}})});
  constexpr int DotsPerPoint = 2;
  const GreyImage image = RasterisePage(path, 1, 72 * DotsPerPoint);
  // The darkest dot of a column from the baseline to the foot of the line.
  const auto darkestBelowBaseline = [&](double x, int line) {
    const double baseline = RoomyForm.top + LineHeight * line + 9;
    int darkest = 255;
    for (auto y = static_cast<int>(baseline * DotsPerPoint);
         y < static_cast<int>((RoomyForm.top + LineHeight * (line + 1)) * DotsPerPoint); ++y) {
      darkest = std::min(darkest, image.At(static_cast<int>(x * DotsPerPoint), y));
    }
    return darkest;
  };
  const FormGeometry form = RoomyForm;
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
    printer::PdfDocument document(Roomy, "failing", [&](std::string_view bytes) {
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
    printer::PdfDocument document(Roomy, "abandoned", [&](std::string_view bytes) {
      abandoned += bytes;
      return true;
    });
    document.AddPage(NumberedLines(66)[0]);
  }
  EXPECT_EQ(abandoned.find("%%EOF"), std::string::npos);
  std::string finished;
  {
    printer::PdfDocument document(Roomy, "finished", [&](std::string_view bytes) {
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
