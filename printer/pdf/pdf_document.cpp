#include "printer/pdf/pdf_document.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace luntar::printer {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double LineHeight = PointsPerInch / LinesPerInch;
constexpr double FormHeight = static_cast<double>(PageLines) * LineHeight;  // 11 inches
// An 80-column printer prints 8 inches wide at 10 characters to the inch;
// the page centres that width on the sheet, and the form's height too.
constexpr double PrintWidth = 8.0 * PointsPerInch;
// The height of the characters; their width follows from the pitch.
constexpr double GlyphHeight = 10.0;
constexpr double BaselineBelowLineTop = 9.0;
constexpr double UnderlineBelowBaseline = 1.6;
constexpr double UnderlineThickness = 0.7;

constexpr char FirstPrintable = ' ';
constexpr char LastPrintable = '~';
constexpr char Unprintable = '?';  // stands for a byte outside printable ASCII
constexpr std::size_t GlyphTableSize = 128;

// The four faces: index bit 0 bold, bit 1 italic.
constexpr std::size_t FaceCount = 4;
constexpr std::size_t BoldFace = 1;
constexpr std::size_t ItalicFace = 2;

std::size_t FaceIndex(PrintMode mode) {
  return (mode.IsBold() ? BoldFace : 0) | (mode.Has(ModeBit::Italic) ? ItalicFace : 0);
}

// fontconfig's best match for the family in that weight and slant.
cairo_font_face_t* MatchFace(std::size_t index) {
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return nullptr;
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
  if (match == nullptr) return nullptr;
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);  // the face keeps its own reference
  if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(face);
    return nullptr;
  }
  return face;
}

}  // namespace

struct PdfDocument::Drawing {
  struct Face {
    cairo_font_face_t* face = nullptr;
    double advance = 0;  // of one character at size 1, in ems
    std::array<unsigned long, GlyphTableSize> glyphs{};
  };
  // A face at one pitch, with the glyphs of the page being drawn in it.
  // cairo spends its time per glyph run as much as per glyph, so each font's
  // glyphs go out in one run per page.
  struct ScaledFont {
    std::size_t face;
    double pitch;
    cairo_scaled_font_t* font;
    std::vector<cairo_glyph_t> pageGlyphs;
  };

  PdfSink sink;
  bool sinkFailed = false;
  bool finished = false;
  bool discard = false;  // set when an unfinished document is torn down
  PaperSize sheet{};
  double left = 0;
  double top = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  cairo_font_options_t* options = nullptr;
  std::array<Face, FaceCount> faces{};
  std::vector<ScaledFont> scaledFonts;
  bool pageHasUnderline = false;  // rectangles of the page waiting to be filled

  ~Drawing() {
    for (const auto& scaled : scaledFonts) cairo_scaled_font_destroy(scaled.font);
    if (cr != nullptr) cairo_destroy(cr);
    if (surface != nullptr) cairo_surface_destroy(surface);
    for (const auto& face : faces) {
      if (face.face != nullptr) cairo_font_face_destroy(face.face);
    }
    if (options != nullptr) cairo_font_options_destroy(options);
  }

  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto& drawing = *static_cast<Drawing*>(closure);
    // An unfinished document that is torn down must not end as if complete.
    if (drawing.discard) return CAIRO_STATUS_WRITE_ERROR;
    try {
      if (drawing.sink(std::string_view(reinterpret_cast<const char*>(data), length))) {
        return CAIRO_STATUS_SUCCESS;
      }
    } catch (...) {
    }
    drawing.sinkFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  void Check() const {
    if (sinkFailed) throw PdfFailure("the PDF could not be written");
    const cairo_status_t status = cairo_status(cr);
    if (status != CAIRO_STATUS_SUCCESS) throw PdfFailure(cairo_status_to_string(status));
  }

  Face& FaceFor(std::size_t index) {
    Face& face = faces[index];
    if (face.face != nullptr) return face;
    face.face = MatchFace(index);
    if (face.face == nullptr) {
      throw PdfFailure("no font of the family " + std::string(PdfFontFamily) +
                       " or any other monospaced one was found");
    }
    // Glyph numbers and the advance of a character, from a font of size 1.
    cairo_matrix_t unit;
    cairo_matrix_init_identity(&unit);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face.face, &unit, &unit, options);
    face.glyphs.fill(0);
    for (char c = FirstPrintable; c <= LastPrintable; ++c) {
      cairo_glyph_t* found = nullptr;
      int count = 0;
      if (cairo_scaled_font_text_to_glyphs(font, 0, 0, &c, 1, &found, &count, nullptr, nullptr,
                                           nullptr) == CAIRO_STATUS_SUCCESS &&
          count == 1) {
        face.glyphs[static_cast<unsigned char>(c)] = found[0].index;
      }
      cairo_glyph_free(found);
    }
    cairo_glyph_t wide{face.glyphs['M'], 0, 0};
    cairo_text_extents_t extents;
    cairo_scaled_font_glyph_extents(font, &wide, 1, &extents);
    face.advance = extents.x_advance > 0 ? extents.x_advance : 0.6;
    const cairo_status_t status = cairo_scaled_font_status(font);
    cairo_scaled_font_destroy(font);
    if (status != CAIRO_STATUS_SUCCESS) throw PdfFailure(cairo_status_to_string(status));
    return face;
  }

  // The face at the pitch, its characters stretched or narrowed to fill
  // their cells exactly, as a printer's are.
  ScaledFont& FontFor(std::size_t index, const Face& face, double pitch) {
    for (auto& scaled : scaledFonts) {
      if (scaled.face == index && scaled.pitch == pitch) return scaled;
    }
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, pitch / face.advance, GlyphHeight);
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    cairo_scaled_font_t* font = cairo_scaled_font_create(face.face, &matrix, &identity, options);
    scaledFonts.push_back({index, pitch, font, {}});
    return scaledFonts.back();
  }

  void DrawLine(const PrintedLine& line, double baseline) {
    if (line.text.empty()) return;
    const std::size_t index = FaceIndex(line.mode);
    const Face& face = FaceFor(index);
    const double pitch = PointsPerInch / CharactersPerInch(line.mode);
    auto& glyphs = FontFor(index, face, pitch).pageGlyphs;
    double x = left;
    for (const char c : line.text) {
      // A blank is the room it takes; a glyph for it would only cost time.
      if (c != ' ') {
        const bool printable = c >= FirstPrintable && c <= LastPrintable;
        glyphs.push_back(
            {face.glyphs[static_cast<unsigned char>(printable ? c : Unprintable)], x, baseline});
      }
      x += pitch;
    }
    // A printer underlines the blanks too.
    if (line.mode.Has(ModeBit::Underline)) {
      cairo_rectangle(cr, left, baseline + UnderlineBelowBaseline, x - left, UnderlineThickness);
      pageHasUnderline = true;
    }
  }

  void EndPage() {
    if (pageHasUnderline) cairo_fill(cr);
    pageHasUnderline = false;
    for (auto& scaled : scaledFonts) {
      if (scaled.pageGlyphs.empty()) continue;
      cairo_set_scaled_font(cr, scaled.font);
      cairo_show_glyphs(cr, scaled.pageGlyphs.data(), static_cast<int>(scaled.pageGlyphs.size()));
      scaled.pageGlyphs.clear();
    }
    cairo_show_page(cr);
  }
};

PdfDocument::PdfDocument(Paper paper, std::string_view title, PdfSink sink)
    : drawing_(std::make_unique<Drawing>()) {
  Drawing& d = *drawing_;
  d.sink = std::move(sink);
  d.sheet = SizeOf(paper);
  d.left = (d.sheet.width - PrintWidth) / 2;
  d.top = (d.sheet.height - FormHeight) / 2;
  d.options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(d.options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(d.options, CAIRO_HINT_STYLE_NONE);
  d.surface =
      cairo_pdf_surface_create_for_stream(&Drawing::Write, &d, d.sheet.width, d.sheet.height);
  d.cr = cairo_create(d.surface);
  d.Check();
  const std::string titleText(title);
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_TITLE, titleText.c_str());
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_CREATOR, "luntar");
  cairo_set_source_rgb(d.cr, 0, 0, 0);
  // The regular face always, so that a missing font shows before any page.
  d.FaceFor(0);
}

PdfDocument::~PdfDocument() { drawing_->discard = !drawing_->finished; }

void PdfDocument::AddPage(const PrintedPage& page) {
  Drawing& d = *drawing_;
  double lineTop = d.top;
  for (const PrintedBlock& block : page.blocks) {
    for (const PrintedLine& line : block.lines) {
      d.DrawLine(line, lineTop + BaselineBelowLineTop);
      lineTop += LineHeight;
    }
  }
  d.EndPage();
  d.Check();
  ++pages_;
}

void PdfDocument::Finish() {
  Drawing& d = *drawing_;
  cairo_surface_finish(d.surface);
  if (d.sinkFailed) throw PdfFailure("the PDF could not be written");
  const cairo_status_t status = cairo_surface_status(d.surface);
  if (status != CAIRO_STATUS_SUCCESS) throw PdfFailure(cairo_status_to_string(status));
  d.finished = true;
}

}  // namespace luntar::printer
