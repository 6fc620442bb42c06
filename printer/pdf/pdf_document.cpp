#include "printer/pdf/pdf_document.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printer/pdf/true_type_font.h"

namespace luntar::printer {

namespace {

namespace syntax = pdf_syntax;

constexpr double PointsPerInch = 72.0;
constexpr double LineHeight = PointsPerInch / LinesPerInch;
// The height of the characters; their width follows from the pitch.
constexpr double GlyphHeight = 10.0;
// Low enough that the font's ascent (0.93 em for DejaVu Sans Mono), which
// viewers take for the top of a line's text, stays inside the line, and its
// descent (0.24 em) too.
constexpr double BaselineBelowLineTop = 9.3;
constexpr double UnderlineBelowBaseline = 1.6;
constexpr double UnderlineThickness = 0.7;
constexpr double GlyphSpaceUnits = 1000.0;  // a PDF font's widths are in thousandths of an em

constexpr char Unprintable = '?';  // stands for a byte outside printable ASCII

// The four faces: index bit 0 bold, bit 1 italic.
constexpr std::size_t FaceCount = 4;
constexpr std::size_t BoldFace = 1;
constexpr std::size_t ItalicFace = 2;

// Font descriptor flags.
constexpr int FixedPitchFlag = 1;
constexpr int NonsymbolicFlag = 32;
constexpr int ItalicFlag = 64;
// A font descriptor's stem width, which viewers use only to fake a face.
constexpr int RegularStem = 80;
constexpr int BoldStem = 140;

constexpr std::string_view ToUnicodeMap =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo <</Registry (Adobe) /Ordering (UCS) /Supplement 0>> def\n"
    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
    "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
    "1 beginbfrange\n<20> <7E> <0020>\nendbfrange\n"
    "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

std::size_t FaceIndex(PrintMode mode) {
  return (mode.IsBold() ? BoldFace : 0) | (mode.Has(ModeBit::Italic) ? ItalicFace : 0);
}

struct FontFile {
  std::string path;
  std::string postScriptName;
};

// fontconfig's best match for the family in that weight and slant.
std::optional<FontFile> MatchFace(std::size_t index) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  const std::string family(PdfFontFamily);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      (index & BoldFace) != 0 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT,
                      (index & ItalicFace) != 0 ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;
  std::optional<FontFile> found;
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    found = FontFile{reinterpret_cast<const char*>(file), {}};
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_POSTSCRIPT_NAME, 0, &name) == FcResultMatch) {
      found->postScriptName = reinterpret_cast<const char*>(name);
    }
  }
  FcPatternDestroy(match);
  return found;
}

// A PDF name may hold only regular characters.
std::string NameOf(std::string_view text, std::size_t index) {
  std::string name;
  for (const char c : text) {
    const bool regular = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (regular) name.push_back(c);
  }
  return name.empty() ? "LuntarFace" + std::to_string(index) : name;
}

// The six capitals before a subset's name, the same for the same face.
std::string SubsetTag(std::string_view name) {
  std::uint32_t hash = 2166136261U;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  std::string tag;
  constexpr int TagLength = 6;
  constexpr std::uint32_t Letters = 26;
  for (int letter = 0; letter < TagLength; ++letter) {
    tag.push_back(static_cast<char>('A' + hash % Letters));
    hash /= Letters;
  }
  return tag + "+";
}

double InThousandths(int units, int unitsPerEm) { return units * GlyphSpaceUnits / unitsPerEm; }

}  // namespace

struct PdfDocument::Drawing {
  struct Face {
    std::optional<TrueTypeFont> font;
    std::string name;      // the subset's, tag included
    double cellWidth = 0;  // every character's advance, in thousandths of an em
    int object = 0;        // its font dictionary, once a page uses it
    int lastPage = -1;     // the page that last named it in its resources
  };

  explicit Drawing(PdfSink sink) : writer(std::move(sink)) {}

  PdfWriter writer;
  Sheet sheet;
  FormPlacement form;
  int catalog = 0;
  int pages = 0;
  int info = 0;
  std::vector<int> pageObjects;
  std::array<Face, FaceCount> faces{};
  std::string content;  // of the page being drawn
  std::string underlines;
  std::string resources;

  Face& FaceFor(std::size_t index) {
    Face& face = faces[index];
    if (face.font) return face;
    const auto file = MatchFace(index);
    if (!file) {
      throw PdfFailure("no font of the family " + std::string(PdfFontFamily) +
                       " or any other monospaced one was found");
    }
    try {
      face.font.emplace(ReadFontFile(file->path));
    } catch (const FontFailure& failure) {
      throw PdfFailure(std::string(failure.what()) + " (" + file->path + ")");
    }
    const FontMetrics& metrics = face.font->Metrics();
    // Every character gets the advance of M, so that a line keeps its
    // columns even in a face that is not quite monospaced.
    face.cellWidth = InThousandths(face.font->Advance('M'), metrics.unitsPerEm);
    face.name = SubsetTag(file->postScriptName + std::to_string(index)) +
                NameOf(file->postScriptName, index);
    return face;
  }

  // The font's resource name on the page, naming it in the resources the
  // first time the page uses it.
  void UseFace(std::size_t index, Face& face) {
    if (face.object == 0) face.object = writer.Reserve();
    const int page = static_cast<int>(pageObjects.size());
    if (face.lastPage == page) return;
    face.lastPage = page;
    resources.append(" /F");
    syntax::AppendInteger(resources, static_cast<long long>(index));
    resources.push_back(' ');
    syntax::AppendInteger(resources, face.object);
    resources.append(" 0 R");
  }

  void DrawLine(const PrintedLine& line, std::size_t row, std::size_t& currentFace) {
    if (line.text.empty()) return;
    const std::size_t index = FaceIndex(line.mode);
    Face& face = FaceFor(index);
    if (index != currentFace) {
      UseFace(index, face);
      content.append("/F");
      syntax::AppendInteger(content, static_cast<long long>(index));
      content.append(" 1 Tf\n");
      currentFace = index;
    }
    const double scale = form.scale;
    double pitch = PointsPerInch / CharactersPerInch(line.mode) * scale;
    // A line wider than the form (a four-digit page number in double
    // width) is narrowed to fit it rather than run into the margin.
    const double width = pitch * static_cast<double>(line.text.size());
    if (width > FormWidth * scale) pitch *= FormWidth * scale / width;
    const double x = form.left;
    const double baseline = sheet.paper.height - form.top -
                            (static_cast<double>(row) * LineHeight + BaselineBelowLineTop) * scale;
    syntax::AppendNumber(content, pitch * GlyphSpaceUnits / face.cellWidth);
    content.append(" 0 0 ");
    syntax::AppendNumber(content, GlyphHeight * scale);
    content.push_back(' ');
    syntax::AppendNumber(content, x);
    content.push_back(' ');
    syntax::AppendNumber(content, baseline);
    content.append(" Tm\n");
    std::string text = line.text;
    for (char& c : text) {
      if (c < FirstSubsetCharacter || c > LastSubsetCharacter) c = Unprintable;
    }
    // The text again as the line's actual text: text extraction drops
    // blanks that are only glyphs, but keeps those of the actual text.
    content.append("/Span <</ActualText ");
    syntax::AppendString(content, text);
    content.append(">> BDC ");
    syntax::AppendString(content, text);
    content.append(" Tj EMC\n");
    // A printer underlines the blanks too.
    if (line.mode.Has(ModeBit::Underline)) {
      syntax::AppendNumber(underlines, x);
      underlines.push_back(' ');
      syntax::AppendNumber(underlines,
                           baseline - (UnderlineBelowBaseline + UnderlineThickness) * scale);
      underlines.push_back(' ');
      syntax::AppendNumber(underlines, pitch * static_cast<double>(text.size()));
      underlines.push_back(' ');
      syntax::AppendNumber(underlines, UnderlineThickness * scale);
      underlines.append(" re\n");
    }
  }

  void WritePage() {
    if (!underlines.empty()) content.append(underlines).append("f\n");
    const int stream = writer.Reserve();
    writer.WriteStream(stream, "", content);
    const int page = writer.Reserve();
    std::string body = "<</Type /Page /Parent ";
    syntax::AppendInteger(body, pages);
    body.append(" 0 R /MediaBox [0 0 ");
    syntax::AppendNumber(body, sheet.paper.width);
    body.push_back(' ');
    syntax::AppendNumber(body, sheet.paper.height);
    body.append("] /Resources <</Font <<");
    body.append(resources);
    body.append(">>>> /Contents ");
    syntax::AppendInteger(body, stream);
    body.append(" 0 R>>");
    writer.WriteObject(page, body);
    pageObjects.push_back(page);
    content.clear();
    underlines.clear();
    resources.clear();
  }

  void WriteFont(std::size_t index, const Face& face) {
    const FontMetrics& metrics = face.font->Metrics();
    const int unitsPerEm = metrics.unitsPerEm;
    const int descriptor = writer.Reserve();
    const int fontFile = writer.Reserve();
    const int toUnicode = writer.Reserve();
    std::string body = "<</Type /Font /Subtype /TrueType /BaseFont /" + face.name;
    body.append(" /FirstChar ");
    syntax::AppendInteger(body, static_cast<unsigned char>(FirstSubsetCharacter));
    body.append(" /LastChar ");
    syntax::AppendInteger(body, static_cast<unsigned char>(LastSubsetCharacter));
    body.append(" /Widths [");
    for (std::size_t c = 0; c < SubsetCharacterCount; ++c) {
      if (c != 0) body.push_back(' ');
      syntax::AppendNumber(body, face.cellWidth);
    }
    body.append("] /Encoding /WinAnsiEncoding /FontDescriptor ");
    syntax::AppendInteger(body, descriptor);
    body.append(" 0 R /ToUnicode ");
    syntax::AppendInteger(body, toUnicode);
    body.append(" 0 R>>");
    writer.WriteObject(face.object, body);

    const bool italic = metrics.italicAngle != 0;
    int flags = NonsymbolicFlag;
    if (metrics.fixedPitch) flags |= FixedPitchFlag;
    if (italic) flags |= ItalicFlag;
    body = "<</Type /FontDescriptor /FontName /" + face.name + " /Flags ";
    syntax::AppendInteger(body, flags);
    body.append(" /FontBBox [");
    for (const int edge : {metrics.xMin, metrics.yMin, metrics.xMax, metrics.yMax}) {
      syntax::AppendNumber(body, InThousandths(edge, unitsPerEm));
      body.push_back(' ');
    }
    body.back() = ']';
    body.append(" /ItalicAngle ");
    syntax::AppendNumber(body, metrics.italicAngle);
    body.append(" /Ascent ");
    syntax::AppendNumber(body, InThousandths(metrics.ascent, unitsPerEm));
    body.append(" /Descent ");
    syntax::AppendNumber(body, InThousandths(metrics.descent, unitsPerEm));
    body.append(" /CapHeight ");
    syntax::AppendNumber(body, InThousandths(metrics.capHeight, unitsPerEm));
    body.append(" /StemV ");
    syntax::AppendInteger(body, (index & BoldFace) != 0 ? BoldStem : RegularStem);
    body.append(" /FontFile2 ");
    syntax::AppendInteger(body, fontFile);
    body.append(" 0 R>>");
    writer.WriteObject(descriptor, body);

    std::string subset;
    try {
      subset = face.font->AsciiSubset();
    } catch (const FontFailure& failure) {
      throw PdfFailure(failure.what());
    }
    std::string entries = " /Length1 ";
    syntax::AppendInteger(entries, static_cast<long long>(subset.size()));
    writer.WriteStream(fontFile, entries, subset);
    writer.WriteStream(toUnicode, "", ToUnicodeMap);
  }
};

PdfDocument::PdfDocument(const Sheet& sheet, std::string_view title, PdfSink sink)
    : drawing_(std::make_unique<Drawing>(std::move(sink))) {
  Drawing& d = *drawing_;
  d.sheet = sheet;
  d.form = PlaceForm(sheet);
  d.catalog = d.writer.Reserve();
  d.pages = d.writer.Reserve();
  d.info = d.writer.Reserve();
  std::string body = "<</Type /Catalog /Pages ";
  syntax::AppendInteger(body, d.pages);
  body.append(" 0 R>>");
  d.writer.WriteObject(d.catalog, body);
  body = "<</Title ";
  syntax::AppendString(body, title);
  body.append(" /Creator (luntar) /Producer (luntar)>>");
  d.writer.WriteObject(d.info, body);
  // The regular face always, so that a missing font shows before any page.
  d.FaceFor(0);
}

PdfDocument::~PdfDocument() = default;

std::size_t PdfDocument::PageCount() const { return drawing_->pageObjects.size(); }

void PdfDocument::AddPage(const PrintedPage& page) {
  Drawing& d = *drawing_;
  d.content.append("BT\n");
  std::size_t row = 0;
  std::size_t currentFace = FaceCount;  // none yet
  for (const PrintedBlock& block : page.blocks) {
    for (const PrintedLine& line : block.lines) d.DrawLine(line, row++, currentFace);
  }
  d.content.append("ET\n");
  d.WritePage();
  d.writer.Flush();
}

void PdfDocument::Finish() {
  Drawing& d = *drawing_;
  for (std::size_t index = 0; index < FaceCount; ++index) {
    if (d.faces[index].object != 0) d.WriteFont(index, d.faces[index]);
  }
  std::string body = "<</Type /Pages /Count ";
  syntax::AppendInteger(body, static_cast<long long>(d.pageObjects.size()));
  body.append(" /Kids [");
  for (const int page : d.pageObjects) {
    syntax::AppendInteger(body, page);
    body.append(" 0 R ");
  }
  body.append("]>>");
  d.writer.WriteObject(d.pages, body);
  d.writer.Finish(d.catalog, d.info);
}

}  // namespace luntar::printer
