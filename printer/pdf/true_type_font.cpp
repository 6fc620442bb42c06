/*
 * Reads a TrueType font from memory and writes a smaller one holding only the printable ASCII
 * glyphs. The constructor checks the table directory, fills in the metrics and ends with
 * ReadCharacterMap, which needs the glyph count read before it. Tables are kept as offsets into
 * bytes_, and Find, Data and Glyph turn them into views of those bytes, so a view lives no longer
 * than the font. AsciiSubset gathers the glyphs, renumbers them and builds a new file around them.
 * Malformed input ends in a FontFailure, mostly by way of the bounds check in Unsigned.
 */
#include "printer/pdf/true_type_font.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>

namespace luntar::printer {

namespace {

// Version 1.0 as a 16.16 fixed-point number.
constexpr std::uint32_t TrueTypeVersion = 0x00010000;
constexpr std::uint32_t AppleTrueType = 0x74727565;  // 'true'
constexpr std::size_t TableRecordSize = 16;
constexpr std::size_t OffsetTableSize = 12;

// Offsets into the tables, as the TrueType reference names the fields.
constexpr std::size_t HeadCheckSumAdjustment = 8;
constexpr std::size_t HeadUnitsPerEm = 18;
constexpr std::size_t HeadBox = 36;
constexpr std::size_t HeadIndexToLocFormat = 50;
constexpr std::size_t HeadSize = 54;
constexpr std::size_t HheaAscender = 4;
constexpr std::size_t HheaDescender = 6;
constexpr std::size_t HheaNumberOfHMetrics = 34;
constexpr std::size_t HheaSize = 36;
constexpr std::size_t MaxpNumGlyphs = 4;
constexpr std::size_t MaxpSize = 6;
constexpr std::size_t PostItalicAngle = 4;
constexpr std::size_t PostIsFixedPitch = 12;
constexpr std::size_t PostFormat3Size = 32;
constexpr std::size_t Os2CapHeight = 88;
constexpr std::size_t Os2TypoAscender = 68;
constexpr std::size_t Os2TypoDescender = 70;
constexpr std::uint32_t CheckSumMagic = 0xB1B0AFBA;

constexpr std::uint16_t PlatformUnicode = 0;
constexpr std::uint16_t PlatformWindows = 3;
constexpr std::uint16_t WindowsUnicodeBmp = 1;
constexpr std::uint16_t SegmentMapping = 4;  // cmap format 4

// Composite glyph flags.
constexpr std::uint16_t ArgumentsAreWords = 0x0001;
constexpr std::uint16_t HasScale = 0x0008;
constexpr std::uint16_t MoreComponents = 0x0020;
constexpr std::uint16_t HasXYScale = 0x0040;
constexpr std::uint16_t HasTwoByTwo = 0x0080;
constexpr std::size_t GlyphHeaderSize = 10;

// Tables copied into a subset as they are: the hinting programs that the
// glyphs' instructions call, and the metrics of OS/2.
constexpr std::string_view CopiedTables[] = {"OS/2", "cvt ", "fpgm", "prep"};

[[noreturn]] void Fail(const std::string& why) { throw FontFailure("the font " + why); }

// Big-endian fields, every read checked against the end of its bytes.
std::uint32_t Unsigned(std::string_view bytes, std::size_t at, std::size_t size) {
  // The position is compared first, because bytes.size() - at would wrap to a huge value if at lay
  // past the end.
  if (at > bytes.size() || bytes.size() - at < size) Fail("is cut short");
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
    // overwrite the bytes already gathered.
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}
std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(Unsigned(bytes, at, 2));
}
std::int16_t I16(std::string_view bytes, std::size_t at) {
  // Reinterprets the 16 bits as two's complement: 0xFF38 becomes -200.
  return static_cast<std::int16_t>(U16(bytes, at));
}
std::uint32_t U32(std::string_view bytes, std::size_t at) { return Unsigned(bytes, at, 4); }

void Put16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value >> 16);
  Put16(out, value & 0xFFFF);
}
// Overwrites bytes in place without a bounds check, so the caller must already know that at + 2
// lies within the string.
void Set16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>((value >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}
void Set32(std::string& out, std::size_t at, std::uint32_t value) {
  Set16(out, at, value >> 16);
  Set16(out, at + 2, value & 0xFFFF);
}
void PadToFour(std::string& out) {
  while (out.size() % 4 != 0) out.push_back('\0');
}

// Sums the data as big-endian 32-bit words, modulo 2^32. Missing bytes of the last word count as
// zero, so a table has the same sum before and after PadToFour: 01 02 03 04 05 gives 0x01020304 +
// 0x05000000 = 0x06020304.
std::uint32_t CheckSum(std::string_view data) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < data.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      word = (word << 8) | (at + i < data.size() ? static_cast<unsigned char>(data[at + i]) : 0U);
    }
    sum += word;
  }
  return sum;
}

// The glyphs that a composite glyph is made of, at their offsets in it.
struct Component {
  std::size_t at;  // of the glyph index in the outline bytes
  std::uint16_t glyph;
};
// A negative contour count marks a composite glyph. Simple glyphs, and the empty outline of a
// blank, yield no components. A component record that runs past the outline makes U16 throw, which
// also ends a chain whose last record still announces another.
std::vector<Component> ComponentsOf(std::string_view outline) {
  std::vector<Component> components;
  if (outline.size() < GlyphHeaderSize || I16(outline, 0) >= 0) return components;
  std::size_t at = GlyphHeaderSize;
  for (;;) {
    const std::uint16_t flags = U16(outline, at);
    components.push_back({at + 2, U16(outline, at + 2)});
    // Flags and glyph index take 4 bytes, the two arguments 4 or 2 more. With flags 0x0021 (word
    // arguments, more to come) the record at 10 is 8 bytes long, and the next starts at 18.
    at += 4 + ((flags & ArgumentsAreWords) != 0 ? 4 : 2);
    if ((flags & HasScale) != 0) {
      at += 2;
    } else if ((flags & HasXYScale) != 0) {
      at += 4;
    } else if ((flags & HasTwoByTwo) != 0) {
      at += 8;
    }
    if ((flags & MoreComponents) == 0) break;
  }
  return components;
}

// A character map (format 4) of one segment, the subset characters to the
// glyphs 1 on, and the segment that ends every such map.
std::string SubsetCharacterMap() {
  // AsciiSubset must place the glyphs in character order from 1 on, since this map does not look
  // at the font. The blank is 32, so the first delta is 1 - 32, stored as 65505; 'A' is 65, and 65
  // + 65505 = 65570, which is glyph 34 modulo 65536.
  std::string map;
  constexpr std::uint16_t SegmentCount = 2;
  constexpr std::uint16_t Format4Header = 14;
  // Four arrays of 2-byte entries make 8 bytes a segment, and the reserved pad adds 2: 14 + 16 + 2
  // = 32.
  constexpr std::uint16_t Length = Format4Header + SegmentCount * 8 + 2;
  Put16(map, 0);  // version
  Put16(map, 1);  // one subtable
  Put16(map, PlatformWindows);
  Put16(map, WindowsUnicodeBmp);
  // The subtable follows the 4-byte cmap header and its single 8-byte record.
  Put32(map, 12);  // its offset
  Put16(map, SegmentMapping);
  Put16(map, Length);
  Put16(map, 0);  // language
  Put16(map, SegmentCount * 2);
  Put16(map, 4);  // searchRange: 2 * 2^floor(log2 2)
  Put16(map, 1);  // entrySelector
  Put16(map, 0);  // rangeShift
  Put16(map, static_cast<unsigned char>(LastSubsetCharacter));
  Put16(map, 0xFFFF);
  Put16(map, 0);  // reserved pad
  Put16(map, static_cast<unsigned char>(FirstSubsetCharacter));
  Put16(map, 0xFFFF);
  // The delta that takes a character to its glyph, modulo 65536.
  Put16(map, static_cast<std::uint16_t>(1 - static_cast<unsigned char>(FirstSubsetCharacter)));
  // For the closing segment, 0xFFFF + 1 wraps to glyph 0, .notdef.
  Put16(map, 1);
  Put16(map, 0);  // idRangeOffset: the deltas alone
  Put16(map, 0);
  return map;
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::string bytes) : bytes_(std::move(bytes)) {
  const std::string_view file = bytes_;
  const std::uint32_t version = U32(file, 0);
  if (version != TrueTypeVersion && version != AppleTrueType) {
    Fail("is no TrueType font (a collection, or outlines other than TrueType's)");
  }
  const std::uint16_t tableCount = U16(file, 4);
  for (std::size_t index = 0; index < tableCount; ++index) {
    const std::size_t record = OffsetTableSize + index * TableRecordSize;
    const Table table{U32(file, record + 8), U32(file, record + 12)};
    // Written as a subtraction because offset + length could wrap in 32 bits. Data relies on this
    // check: its substr neither throws nor shortens a table.
    if (table.offset > file.size() || file.size() - table.offset < table.length) {
      Fail("has a table past its end");
    }
    tables_.emplace_back(std::string(file.substr(record, 4)), table);
  }
  const std::string_view head = Data(Find("head"));
  const std::string_view hhea = Data(Find("hhea"));
  const std::string_view post = Data(Find("post"));
  if (head.size() < HeadSize || hhea.size() < HheaSize) Fail("has a header cut short");
  metrics_.unitsPerEm = U16(head, HeadUnitsPerEm);
  if (metrics_.unitsPerEm == 0) Fail("has no units per em");
  metrics_.xMin = I16(head, HeadBox);
  metrics_.yMin = I16(head, HeadBox + 2);
  metrics_.xMax = I16(head, HeadBox + 4);
  metrics_.yMax = I16(head, HeadBox + 6);
  // Zero means that loca holds 16-bit offsets counted in units of two bytes; Glyph scales them.
  longOffsets_ = I16(head, HeadIndexToLocFormat) != 0;
  metrics_.ascent = I16(hhea, HheaAscender);
  metrics_.descent = I16(hhea, HheaDescender);
  horizontalMetrics_ = U16(hhea, HheaNumberOfHMetrics);
  glyphCount_ = U16(Data(Find("maxp")), MaxpNumGlyphs);
  // Advance and AsciiSubset use horizontalMetrics_ - 1 as the last full entry, so zero must be
  // ruled out here. The check also guarantees at least one glyph.
  if (horizontalMetrics_ == 0 || horizontalMetrics_ > glyphCount_) Fail("has no glyph widths");
  // The angle is signed 16.16 fixed point: 0xFFF40000 is -786432, and divided by 65536 that gives
  // -12 degrees.
  metrics_.italicAngle = static_cast<std::int32_t>(U32(post, PostItalicAngle)) / 65536.0;
  metrics_.fixedPitch = U32(post, PostIsFixedPitch) != 0;
  // The ascent stands in for the capital height until OS/2 offers something closer: its own field
  // from table version 2 on, else the typographic ascender.
  metrics_.capHeight = metrics_.ascent;
  if (Has("OS/2")) {
    const std::string_view os2 = Data(Find("OS/2"));
    if (os2.size() >= Os2CapHeight + 2 && U16(os2, 0) >= 2) {
      metrics_.capHeight = I16(os2, Os2CapHeight);
    } else if (os2.size() >= Os2TypoDescender + 2) {
      metrics_.capHeight = I16(os2, Os2TypoAscender);
    }
  }
  ReadCharacterMap();
}

TrueTypeFont::Table TrueTypeFont::Find(std::string_view tag) const {
  for (const auto& [name, table] : tables_) {
    if (name == tag) return table;
  }
  Fail("has no " + std::string(tag) + " table");
}

bool TrueTypeFont::Has(std::string_view tag) const {
  return std::ranges::any_of(tables_, [&](const auto& entry) { return entry.first == tag; });
}

std::string_view TrueTypeFont::Data(const Table& table) const {
  return std::string_view(bytes_).substr(table.offset, table.length);
}

// Takes the first Unicode subtable of format 4 and looks up every subset character in it. A
// character that the font does not map gets glyph 0, which is no failure.
void TrueTypeFont::ReadCharacterMap() {
  const std::string_view cmap = Data(Find("cmap"));
  const std::uint16_t subtables = U16(cmap, 2);
  std::string_view map;
  for (std::size_t index = 0; index < subtables && map.empty(); ++index) {
    const std::size_t record = 4 + index * 8;
    const std::uint16_t platform = U16(cmap, record);
    const std::uint16_t encoding = U16(cmap, record + 2);
    const std::uint32_t offset = U32(cmap, record + 4);
    const bool unicode = platform == PlatformUnicode ||
                         (platform == PlatformWindows && encoding == WindowsUnicodeBmp);
    if (unicode && offset < cmap.size() && U16(cmap, offset) == SegmentMapping) {
      // The view runs to the end of cmap, not of the subtable, so reads are checked against the
      // table's end.
      map = cmap.substr(offset);
    }
  }
  if (map.empty()) Fail("has no Unicode character map of the usual form");
  // The field holds twice the segment count.
  const std::size_t segments = U16(map, 6) / 2U;
  const std::size_t ends = 14;
  // The 2 extra bytes skip the reserved pad between the end codes and the start codes.
  const std::size_t starts = ends + segments * 2 + 2;
  const std::size_t deltas = starts + segments * 2;
  const std::size_t rangeOffsets = deltas + segments * 2;
  for (std::size_t index = 0; index < SubsetCharacterCount; ++index) {
    const auto code =
        static_cast<std::uint16_t>(static_cast<unsigned char>(FirstSubsetCharacter) + index);
    std::uint16_t glyph = 0;
    for (std::size_t segment = 0; segment < segments; ++segment) {
      // Segments are sorted by end code, so the first one that ends at or after the character is
      // the only one that can hold it. If it starts later, the character lies in a gap.
      if (U16(map, ends + segment * 2) < code) continue;
      const std::uint16_t start = U16(map, starts + segment * 2);
      if (start > code) break;
      const std::uint16_t delta = U16(map, deltas + segment * 2);
      const std::size_t rangeAt = rangeOffsets + segment * 2;
      const std::uint16_t rangeOffset = U16(map, rangeAt);
      if (rangeOffset == 0) {
        glyph = static_cast<std::uint16_t>(code + delta);
      } else {
        // The range offset counts bytes from its own position in the table. With rangeAt 40, an
        // offset of 8 and a character 3 past the segment's start, the glyph is read at 40 + 8 + 6
        // = 54.
        const std::uint16_t found = U16(map, rangeAt + rangeOffset + 2U * (code - start));
        // A zero found here means no glyph, so the delta is not added to it.
        glyph = found == 0 ? 0 : static_cast<std::uint16_t>(found + delta);
      }
      break;
    }
    if (glyph >= glyphCount_) Fail("maps a character to a glyph it does not have");
    glyphs_[index] = glyph;
  }
}

// A glyph's outline ends where the next one starts, so loca has one entry more than there are
// glyphs. Equal offsets give an empty view, as for a blank.
std::string_view TrueTypeFont::Glyph(std::uint16_t glyph) const {
  const std::string_view loca = Data(Find("loca"));
  std::uint32_t start = 0;
  std::uint32_t end = 0;
  if (longOffsets_) {
    start = U32(loca, glyph * 4U);
    end = U32(loca, glyph * 4U + 4);
  } else {
    start = U16(loca, glyph * 2U) * 2U;
    end = U16(loca, glyph * 2U + 2) * 2U;
  }
  const std::string_view glyf = Data(Find("glyf"));
  // Checking the order as well as the end keeps end - start from wrapping.
  if (end < start || end > glyf.size()) Fail("has a glyph past the end of its outlines");
  return glyf.substr(start, end - start);
}

int TrueTypeFont::Advance(char c) const {
  const auto index = static_cast<std::size_t>(c - FirstSubsetCharacter);
  // Must precede the use of index, which has wrapped for a character below the blank.
  if (c < FirstSubsetCharacter || c > LastSubsetCharacter) Fail("has no such character");
  const std::uint16_t glyph = glyphs_[index];
  // Glyphs past the last full entry share its advance: with 3 entries, glyph 10 uses entry 2, at
  // byte 8.
  const std::uint16_t entry = std::min<std::uint16_t>(glyph, horizontalMetrics_ - 1);
  return U16(Data(Find("hmtx")), entry * 4U);
}

// Works in two passes: the first settles the new order and numbers of all glyphs, the second
// copies outlines and metrics in that order. They cannot be merged, since a composite may refer to
// a part that is numbered later.
std::string TrueTypeFont::AsciiSubset() const {
  // The glyphs in their new order: .notdef, the characters', then those
  // that composite glyphs are made of, as they are met.
  std::vector<std::uint16_t> order = {0};
  // Duplicates stay in, so that each character keeps the position SubsetCharacterMap computes for
  // it, even when several share one glyph.
  order.insert(order.end(), glyphs_.begin(), glyphs_.end());
  std::map<std::uint16_t, std::uint16_t> renumbered;  // of the composites' parts
  // The list grows during the loop, so it is walked by index and its size is read anew each time;
  // parts that are composites themselves are thus followed too. It starts with 1 + 95 glyphs, so
  // the first part becomes glyph 96.
  for (std::size_t index = 0; index < order.size(); ++index) {
    for (const Component& part : ComponentsOf(Glyph(order[index]))) {
      if (part.glyph >= glyphCount_) Fail("has a composite glyph of a glyph it does not have");
      // Numbering each part once also ends the loop for composites that refer to each other.
      if (renumbered.contains(part.glyph)) continue;
      renumbered[part.glyph] = static_cast<std::uint16_t>(order.size());
      order.push_back(part.glyph);
    }
  }
  const std::string_view hmtx = Data(Find("hmtx"));
  std::string glyf;
  std::string loca;
  std::string metrics;
  for (const std::uint16_t old : order) {
    Put32(loca, static_cast<std::uint32_t>(glyf.size()));
    std::string outline(Glyph(old));
    for (const Component& part : ComponentsOf(outline)) {
      Set16(outline, part.at, renumbered.at(part.glyph));
    }
    glyf += outline;
    // The padding counts as part of this glyph's range in loca and puts the next outline on a
    // multiple of four.
    PadToFour(glyf);
    const std::uint16_t entry = std::min<std::uint16_t>(old, horizontalMetrics_ - 1);
    Put16(metrics, U16(hmtx, entry * 4U));
    // Past the full 4-byte entries hmtx holds bare 2-byte bearings: with 3 entries, glyph 5 has
    // its bearing at 12 + 2 * 2 = 16. The subset writes a full entry for every glyph, which is why
    // hhea gets the whole count below.
    const std::size_t bearing = old < horizontalMetrics_
                                    ? old * 4U + 2
                                    : horizontalMetrics_ * 4U + (old - horizontalMetrics_) * 2U;
    Put16(metrics, U16(hmtx, bearing));
  }
  // The extra entry that ends the last glyph.
  Put32(loca, static_cast<std::uint32_t>(glyf.size()));

  const auto count = static_cast<std::uint16_t>(order.size());
  std::string head(Data(Find("head")).substr(0, HeadSize));
  // The sums of head and of the whole file are taken with this field at zero; it is filled in
  // last.
  Set32(head, HeadCheckSumAdjustment, 0);
  // The loca table built above has 32-bit offsets, whatever the source used.
  Set16(head, HeadIndexToLocFormat, 1);
  std::string hhea(Data(Find("hhea")).substr(0, HheaSize));
  Set16(hhea, HheaNumberOfHMetrics, count);
  std::string maxp(Data(Find("maxp")));
  if (maxp.size() < MaxpSize) Fail("has a maxp table cut short");
  Set16(maxp, MaxpNumGlyphs, count);
  // No glyph names: the PDF's encoding names the characters.
  std::string post(Data(Find("post")).substr(0, PostFormat3Size));
  if (post.size() < PostFormat3Size) Fail("has a post table cut short");
  Set32(post, 0, 0x00030000);

  std::vector<std::pair<std::string, std::string>> tables = {
      {"cmap", SubsetCharacterMap()}, {"glyf", std::move(glyf)},    {"head", std::move(head)},
      {"hhea", std::move(hhea)},      {"hmtx", std::move(metrics)}, {"loca", std::move(loca)},
      {"maxp", std::move(maxp)},      {"post", std::move(post)}};
  for (const std::string_view tag : CopiedTables) {
    if (Has(tag)) tables.emplace_back(std::string(tag), std::string(Data(Find(tag))));
  }
  // The directory must be in byte order of the tags, which puts the capitals of OS/2 before cmap.
  std::ranges::sort(tables, {}, &std::pair<std::string, std::string>::first);

  std::string file;
  const auto tableCount = static_cast<std::uint16_t>(tables.size());
  std::uint16_t power = 1;
  std::uint16_t selector = 0;
  // Finds the largest power of two within the table count, for the directory's search fields. With
  // 12 tables it is 8 and the selector 3, giving a search range of 128 and a range shift of 192 -
  // 128 = 64.
  while (power * 2 <= tableCount) {
    power = static_cast<std::uint16_t>(power * 2);
    ++selector;
  }
  Put32(file, TrueTypeVersion);
  Put16(file, tableCount);
  Put16(file, power * 16U);
  Put16(file, selector);
  Put16(file, tableCount * 16U - power * 16U);
  std::size_t offset = OffsetTableSize + tables.size() * TableRecordSize;
  std::size_t headAt = 0;
  for (const auto& [tag, data] : tables) {
    file += tag;
    Put32(file, CheckSum(data));
    Put32(file, static_cast<std::uint32_t>(offset));
    Put32(file, static_cast<std::uint32_t>(data.size()));
    if (tag == "head") headAt = offset;
    // The directory records the true length, while the offset advances by the padded one: 54 bytes
    // of head take up 56. The loop that writes the data must keep the same order and padding.
    offset += (data.size() + 3) / 4 * 4;
  }
  for (const auto& [tag, data] : tables) {
    file += data;
    PadToFour(file);
  }
  // Makes the sum of the finished file come out as CheckSumMagic, modulo 2^32. It has to be the
  // last change to the bytes.
  Set32(file, headAt + HeadCheckSumAdjustment, CheckSumMagic - CheckSum(file));
  return file;
}

std::string ReadFontFile(const std::string& path) {
  // Closes the file on every way out, exceptions included; a null pointer is not passed to fclose.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                &std::fclose);
  if (file == nullptr) {
    throw FontFailure("cannot open the font " + path + ": " + std::strerror(errno));
  }
  std::string bytes;
  std::array<char, 64 * 1024> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
    bytes.append(buffer.data(), got);
  }
  // A count of 0 from fread means the end or an error, and only ferror tells them apart.
  if (std::ferror(file.get()) != 0) {
    throw FontFailure("cannot read the font " + path + ": " + std::strerror(errno));
  }
  return bytes;
}

}  // namespace luntar::printer
