#pragma once
// A TrueType font file read as far as a PDF needs to embed it: the glyphs of
// printable ASCII and their advances, the metrics of the font descriptor,
// and a font file of those glyphs alone (a subset), so that a document
// carries a few kilobytes of each face instead of the whole file.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace luntar::printer {

struct FontFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The characters a subset holds: printable ASCII, blank to tilde.
inline constexpr char FirstSubsetCharacter = ' ';
inline constexpr char LastSubsetCharacter = '~';
inline constexpr std::size_t SubsetCharacterCount =
    static_cast<std::size_t>(LastSubsetCharacter - FirstSubsetCharacter + 1);

// In font units, y upwards from the baseline.
struct FontMetrics {
  int unitsPerEm = 0;
  int xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // the box around every glyph
  int ascent = 0;
  int descent = 0;  // below the baseline: negative
  int capHeight = 0;
  double italicAngle = 0;  // degrees, negative leaning right
  bool fixedPitch = false;
};

class TrueTypeFont {
 public:
  // Throws FontFailure when the bytes are no TrueType font that it reads:
  // a collection, an OpenType font with CFF outlines, a table that runs
  // past the end of the file, no Unicode character map.
  explicit TrueTypeFont(std::string bytes);

  const FontMetrics& Metrics() const { return metrics_; }
  // The advance width of the glyph of a subset character, in font units.
  int Advance(char c) const;
  // A TrueType font of .notdef and the glyphs of the subset characters
  // (with the glyphs that they are composed of), which its character map
  // reaches from the same codes, in the order of the characters.
  std::string AsciiSubset() const;

 private:
  struct Table {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
  };
  Table Find(std::string_view tag) const;  // throws when missing
  bool Has(std::string_view tag) const;
  std::string_view Data(const Table& table) const;
  std::string_view Glyph(std::uint16_t glyph) const;  // its outline bytes
  void ReadCharacterMap();

  std::string bytes_;
  std::vector<std::pair<std::string, Table>> tables_;
  FontMetrics metrics_;
  bool longOffsets_ = false;  // loca of 32-bit offsets
  std::uint16_t glyphCount_ = 0;
  std::uint16_t horizontalMetrics_ = 0;
  std::array<std::uint16_t, SubsetCharacterCount> glyphs_{};  // of each subset character
};

// The whole file. Throws FontFailure when it cannot be read.
std::string ReadFontFile(const std::string& path);

}  // namespace luntar::printer
