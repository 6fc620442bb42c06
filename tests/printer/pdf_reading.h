#pragma once
// A PDF read back with poppler's tools (Debian's poppler-utils), as a user's
// viewer or printer would see it: pages and their size, the fonts, the words
// and where they stand, and a page rasterised.

#include <cstddef>
#include <string>
#include <vector>

namespace luntar::test_support {

// A new, empty file in the temporary folder, for a test's PDF; the caller removes it.
std::string TemporaryPdfPath();

// A new, empty folder in the temporary folder, for a test's files; the caller removes it.
std::string TemporaryFolder();

// Runs a command and gives its standard output; throws std::runtime_error
// with a clear message when the tool is missing or fails.
std::string CommandOutput(const std::string& command);

struct PdfInfo {
  int pages = 0;
  double width = 0;  // of the first page, in points
  double height = 0;
  std::string title;
};
PdfInfo ReadPdfInfo(const std::string& path);  // pdfinfo

// The fonts the document embeds, without the subset prefix ("DejaVuSansMono-Bold").
std::vector<std::string> PdfFontNames(const std::string& path);  // pdffonts

// What pdffonts says of each font.
struct PdfFont {
  std::string name;  // with the subset prefix, if any
  std::string type;  // "TrueType", "Type 3", ...
  bool embedded = false;
  bool subset = false;
  bool unicode = false;  // has a map to Unicode
};
std::vector<PdfFont> PdfFonts(const std::string& path);

// pdftotext -raw: every page's lines in the order the document gives them,
// as copying the text gives them; blanks kept, empty lines left out.
std::vector<std::vector<std::string>> RawTextLines(const std::string& path);

struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
  double Pitch() const { return (xMax - xMin) / static_cast<double>(text.size()); }
};
std::vector<PdfWord> PdfWords(const std::string& path);  // pdftotext -bbox

// The text of a page, line by line, as a printer would have put it on a
// form of `formLines` lines of `lineHeight` points starting `top` points
// down and `left` points in: each word lands on the line its middle falls
// in, at the column its left edge gives at its own pitch. Trailing blanks
// are dropped; lines past the last word are left out.
struct FormGeometry {
  double left;
  double top;
  double lineHeight;
};
struct PlacedLine {
  std::string text;
  double pitch = 0;  // of the line's first word; 0 for an empty line
};
std::vector<std::vector<PlacedLine>> PlaceWords(const std::vector<PdfWord>& words, int pages,
                                                const FormGeometry& form);

// pdftotext -layout: the text of every page, with its runs of blanks
// squeezed to one and empty lines left out.
std::vector<std::vector<std::string>> SqueezedLayoutLines(const std::string& path);

// One page rasterised in grey (pdftoppm) at so many dots per inch.
struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;  // 0 black to 255 white, row by row
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};
GreyImage RasterisePage(const std::string& path, int page, int dotsPerInch);

// The text with its runs of blanks squeezed to one and the ends trimmed.
std::string Squeezed(const std::string& text);

}  // namespace luntar::test_support
