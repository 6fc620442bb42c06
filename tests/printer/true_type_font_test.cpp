// The subset of a TrueType font that the PDF embeds draws every character
// exactly as the whole font does, for DejaVu Sans Mono and for Noto Sans
// Mono, whose brackets are composite glyphs; a file that is no TrueType
// font, or a broken one, fails with a reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "printer/pdf/pdf_writer.h"
#include "printer/pdf/true_type_font.h"
#include "tests/printer/pdf_reading.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

namespace fs = std::filesystem;
namespace syntax = printer::pdf_syntax;
using printer::TrueTypeFont;

// fonts-dejavu-core and fonts-noto-mono (scripts/setup.sh installs them).
constexpr const char* DejaVuSansMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The metrics test depends on this face being oblique as well as monospaced, since it expects a
// clearly negative italic angle.
constexpr const char* DejaVuSansMonoBold =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf";
constexpr const char* NotoSansMono = "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf";

std::string AllCharacters() {
  std::string text;
  // Both ends are included. The range must agree with the FirstChar 32 and LastChar 126 written by
  // WriteSample, 95 characters in all. The last character has to stay below the largest char
  // value, or the loop would never end.
  for (char c = printer::FirstSubsetCharacter; c <= printer::LastSubsetCharacter; ++c) {
    text.push_back(c);
  }
  return text;
}

// A one-page PDF that shows every subset character, large, in rows of 19,
// in the font file given, with the font's own widths.
void WriteSample(const std::string& path, const TrueTypeFont& font, const std::string& file) {
  // Declared before the writer, whose callback holds a reference to it. The file is flushed and
  // closed when the function returns, before anything reads the PDF.
  std::ofstream out(path, std::ios::binary);
  printer::PdfWriter writer([&out](std::string_view bytes) {
    return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
  });
  // All object numbers are reserved first because the objects refer forward: the catalog names the
  // page tree, and the page names its font and content, before those are written.
  const int catalog = writer.Reserve();
  const int pages = writer.Reserve();
  const int page = writer.Reserve();
  const int content = writer.Reserve();
  const int dictionary = writer.Reserve();
  const int descriptor = writer.Reserve();
  const int fontFile = writer.Reserve();
  const auto ref = [](int object) { return std::to_string(object) + " 0 R"; };
  writer.WriteObject(catalog, "<</Type /Catalog /Pages " + ref(pages) + ">>");
  writer.WriteObject(pages, "<</Type /Pages /Count 1 /Kids [" + ref(page) + "]>>");
  writer.WriteObject(page, "<</Type /Page /Parent " + ref(pages) +
                               " /MediaBox [0 0 600 300] /Resources <</Font <</F0 " +
                               ref(dictionary) + ">>>> /Contents " + ref(content) + ">>");
  // The quote operator moves down one line of 32 points before it shows its string. The first row
  // therefore stands at 228, not 260, and the 95 characters fill five rows, the last at 100.
  std::string text = "BT /F0 28 Tf 10 260 Td 32 TL\n";
  const std::string all = AllCharacters();
  for (std::size_t at = 0; at < all.size(); at += 19) {
    syntax::AppendString(text, all.substr(at, 19));
    text += " '\n";
  }
  text += "ET\n";
  writer.WriteStream(content, "", text);
  std::string widths;
  for (const char c : all) {
    // PDF widths are in thousandths of the em, whatever units the font uses: an advance of 1024 in
    // a font of 2048 units becomes 500.
    syntax::AppendNumber(widths, font.Advance(c) * 1000.0 / font.Metrics().unitsPerEm);
    widths += ' ';
  }
  // The name, encoding and descriptor figures are the same for every sample, so two samples made
  // with the same metrics differ only in the embedded font file.
  writer.WriteObject(dictionary,
                     "<</Type /Font /Subtype /TrueType /BaseFont /Sample /FirstChar 32 "
                     "/LastChar 126 /Widths [" +
                         widths + "] /Encoding /WinAnsiEncoding /FontDescriptor " +
                         ref(descriptor) + ">>");
  writer.WriteObject(descriptor,
                     "<</Type /FontDescriptor /FontName /Sample /Flags 32 /FontBBox [-1000 -1000 "
                     "2000 2000] /ItalicAngle 0 /Ascent 900 /Descent -300 /CapHeight 700 "
                     "/StemV 80 /FontFile2 " +
                         ref(fontFile) + ">>");
  // Length1 is the size of the font program in bytes before any compression, so it is taken from
  // the file passed in, whole or subset.
  writer.WriteStream(fontFile, " /Length1 " + std::to_string(file.size()), file);
  writer.Finish(catalog, catalog);
}

class FontSubsetTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { folder = TemporaryFolder(); }
  // Runs after a failed ASSERT as well, so the sample files are removed either way.
  void TearDown() override { fs::remove_all(folder); }
  std::string folder;
};

TEST_P(FontSubsetTest, DrawsEveryCharacterAsTheWholeFontDoes) {
  // A font that is not installed fails the test instead of skipping it.
  ASSERT_TRUE(fs::exists(GetParam()))
      << GetParam() << " is missing (scripts/setup.sh installs its package)";
  const std::string whole = printer::ReadFontFile(GetParam());
  const TrueTypeFont font(whole);
  const std::string subset = font.AsciiSubset();
  EXPECT_LT(subset.size(), whole.size() / 4) << "a subset, not the whole font";

  // The subset read back has the same characters at the same advances.
  const TrueTypeFont reread(subset);
  EXPECT_EQ(reread.Metrics().unitsPerEm, font.Metrics().unitsPerEm);
  for (const char c : AllCharacters()) EXPECT_EQ(reread.Advance(c), font.Advance(c)) << c;

  const std::string wholePdf = folder + "/whole.pdf";
  const std::string subsetPdf = folder + "/subset.pdf";
  // Both samples take their widths from the same font object. The characters then stand at the
  // same places, and a difference in the pictures can only come from the glyphs in the embedded
  // file.
  WriteSample(wholePdf, font, whole);
  WriteSample(subsetPdf, font, subset);
  const GreyImage expected = RasterisePage(wholePdf, 1, 100);
  const GreyImage drawn = RasterisePage(subsetPdf, 1, 100);
  // The sizes have to match before the loop, which uses one index for the pixels of both images.
  ASSERT_EQ(drawn.width, expected.width);
  ASSERT_EQ(drawn.height, expected.height);
  int inked = 0;
  int different = 0;
  for (std::size_t at = 0; at < expected.pixels.size(); ++at) {
    // Counts the dark dots, because two blank pages would also be equal.
    if (expected.pixels[at] < 128) ++inked;
    if (drawn.pixels[at] != expected.pixels[at]) ++different;
  }
  EXPECT_GT(inked, 5000) << "the sample shows the characters";
  EXPECT_EQ(different, 0) << "dots that differ from the whole font's";
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontSubsetTest,
                         ::testing::Values(DejaVuSansMono, DejaVuSansMonoBold, NotoSansMono));

// Exact values are checked only where they are certain. The other metrics are held to their sign
// and order: ascent above the baseline, descent negative below it, capitals lower than the ascent.
TEST(TrueTypeFont, GivesTheMetricsOfTheFace) {
  const TrueTypeFont font(printer::ReadFontFile(DejaVuSansMonoBold));
  const printer::FontMetrics& metrics = font.Metrics();
  EXPECT_EQ(metrics.unitsPerEm, 2048);
  EXPECT_TRUE(metrics.fixedPitch);
  EXPECT_LT(metrics.italicAngle, -5) << "oblique, leaning right";
  EXPECT_GT(metrics.ascent, 0);
  EXPECT_LT(metrics.descent, 0);
  EXPECT_GT(metrics.capHeight, 0);
  EXPECT_LT(metrics.capHeight, metrics.ascent);
  EXPECT_EQ(font.Advance('M'), font.Advance('i')) << "monospaced";
}

// A name and a function that turns the bytes of a working font into a broken file. It is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct BrokenCase {
  const char* name;
  std::string (*make)(const std::string& font);
};

class BrokenFontTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFontTest, FailsWithAReason) {
  const std::string bytes = GetParam().make(printer::ReadFontFile(DejaVuSansMono));
  // Reading and subsetting are both inside the try, so a case passes whichever of the two finds
  // the damage. Only FontFailure is accepted; another exception fails the test.
  try {
    const TrueTypeFont font(bytes);
    (void)font.AsciiSubset();
    ADD_FAILURE() << "read as a font";
  } catch (const printer::FontFailure& failure) {
    EXPECT_TRUE(std::string(failure.what()).starts_with("the font ")) << failure.what();
  }
}

// The table directory starts at byte 12, 16 bytes an entry, the offset at 8 of those.
void SetOffset(std::string& font, std::size_t table, std::uint32_t offset) {
  // Entry 3, for example, has its offset at byte 12 + 48 + 8 = 68. The font must be long enough to
  // hold the entry, as nothing here checks it.
  const std::size_t at = 12 + table * 16 + 8;
  for (int byte = 0; byte < 4; ++byte) {
    // TrueType numbers are stored with the high byte first, so the shifts run 24, 16, 8, 0.
    font[at + static_cast<std::size_t>(byte)] =
        static_cast<char>((offset >> (24 - 8 * byte)) & 0xFF);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFontTest,
    ::testing::Values(
        BrokenCase{"Empty", [](const std::string&) { return std::string(); }},
        BrokenCase{"CutShort", [](const std::string& font) { return font.substr(0, 2000); }},
        BrokenCase{"CffOutlines", [](const std::string& font) {
          // The first four bytes tell the kind of font file, and OTTO marks one with CFF outlines.
          // The rest stays unchanged, so the tag alone must cause the refusal.
          return std::string(font).replace(0, 4, "OTTO");
        }},
        BrokenCase{"ACollection", [](const std::string& font) {
          // The tag ttcf marks a collection of several fonts in one file, which must be refused
          // and not read as a single face.
          return std::string(font).replace(0, 4, "ttcf");
        }},
        BrokenCase{"ATablePastTheEnd", [](const std::string& font) {
          std::string broken = font;
          // An offset equal to the file size puts the start of the table just after the last byte.
          // The directory itself remains readable, so the damage shows only when the offset is
          // compared with the size.
          SetOffset(broken, 3, static_cast<std::uint32_t>(broken.size()));
          return broken;
        }}),
    CaseName{});
// clang-format on

TEST(TrueTypeFont, AMissingFileSaysWhich) {
  try {
    (void)printer::ReadFontFile("/nonexistent/font.ttf");
    ADD_FAILURE() << "read a missing file";
  } catch (const printer::FontFailure& failure) {
    // The message carries both the path and the system's reason. It begins differently from the
    // failures of a damaged font, which start with the words the font.
    EXPECT_EQ(std::string(failure.what()),
              "cannot open the font /nonexistent/font.ttf: No such file or directory");
  }
}

}  // namespace
}  // namespace luntar::test_support
