// The UTF-8 decoder against an encoder of its own: every code point in its
// shortest form is one character, and every form that the Unicode standard
// calls ill-formed (overlong, surrogate, above U+10FFFF, cut short) is none.

#include "process/utf8.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace luntar::process {
namespace {

constexpr char32_t LastCodePoint = 0x10FFFF;
constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t LastSurrogate = 0xDFFF;

// A few bytes, held without an allocation: the tests make millions.
struct Bytes {
  std::array<char, 8> data{};
  std::size_t size = 0;
  std::string_view View() const { return {data.data(), size}; }
  Bytes Followed(char byte) const {
    Bytes longer = *this;
    longer.data[longer.size++] = byte;
    return longer;
  }
  Bytes Cut(std::size_t length) const {
    Bytes shorter = *this;
    shorter.size = length;
    return shorter;
  }
};

// `codePoint` in `length` bytes (1 to 4), which for a length longer than the
// code point needs is an overlong form.
Bytes Encoded(char32_t codePoint, std::size_t length) {
  static constexpr std::uint8_t LeadMarks[] = {0, 0, 0xC0, 0xE0, 0xF0};
  Bytes bytes;
  bytes.size = length;
  for (std::size_t at = length - 1; at > 0; --at) {
    bytes.data[at] = static_cast<char>(0x80 | (codePoint & 0x3F));
    codePoint >>= 6;
  }
  bytes.data[0] = static_cast<char>(LeadMarks[length] | codePoint);
  return bytes;
}

std::size_t ShortestLength(char32_t codePoint) {
  return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// What the decoder makes of `bytes` fed one at a time from a fresh start.
std::optional<char32_t> Decoded(const Bytes& bytes) {
  Utf8Decoder decoder;
  std::optional<char32_t> last;
  for (const char byte : bytes.View()) last = decoder.Take(static_cast<std::uint8_t>(byte));
  return last;
}

TEST(Utf8, EveryCodePointInItsShortestFormIsOneCharacter) {
  int faults = 0;
  for (char32_t codePoint = 0; codePoint <= LastCodePoint && faults < 5; ++codePoint) {
    if (codePoint >= FirstSurrogate && codePoint <= LastSurrogate) continue;
    const Bytes bytes = Encoded(codePoint, ShortestLength(codePoint));
    const std::optional<Utf8Character> first = FirstUtf8Character(bytes.Followed('x').View());
    if (!first || first->codePoint != codePoint || first->length != bytes.size ||
        Decoded(bytes) != codePoint) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
      ++faults;
    }
  }
}

TEST(Utf8, IllFormedSequencesAreNoCharacter) {
  int faults = 0;
  const auto expectNone = [&faults](const Bytes& bytes, const char* why, std::uint32_t codePoint) {
    if (faults < 5 && (FirstUtf8Character(bytes.View()) || Decoded(bytes).has_value())) {
      ADD_FAILURE() << why << " U+" << std::hex << codePoint;
      ++faults;
    }
  };
  // Only code points below U+10000 have overlong forms; beyond them every
  // 257th stands for the four-byte characters cut short.
  for (char32_t codePoint = 0; codePoint <= LastCodePoint;
       codePoint += codePoint < 0x10000 ? 1 : 257) {
    for (std::size_t length = ShortestLength(codePoint) + 1; length <= 4; ++length) {
      expectNone(Encoded(codePoint, length), "overlong", codePoint);
    }
    const Bytes shortest = Encoded(codePoint, ShortestLength(codePoint));
    for (std::size_t cut = 1; cut < shortest.size; ++cut) {
      expectNone(shortest.Cut(cut), "cut short", codePoint);
    }
  }
  for (char32_t surrogate = FirstSurrogate; surrogate <= LastSurrogate; ++surrogate) {
    expectNone(Encoded(surrogate, 3), "surrogate", surrogate);
  }
  for (char32_t beyond = LastCodePoint + 1; beyond <= 0x1FFFFF; beyond += 0x111) {
    expectNone(Encoded(beyond, 4), "above the last code point", beyond);
  }
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (byte >= 0xC2 && byte <= 0xF4) continue;  // the lead bytes
    const Bytes stray = Bytes{}.Followed(static_cast<char>(byte)).Followed('\x80').Followed('\x80');
    expectNone(stray, "no lead byte", static_cast<std::uint32_t>(byte));
  }
}

// A byte that cannot go on with the character begun starts afresh, so that
// the key after a malformed sequence is never lost.
TEST(Utf8Decoder, AByteThatCannotContinueStartsAfresh) {
  Utf8Decoder decoder;
  EXPECT_EQ(decoder.Take(0xE2), std::nullopt);
  EXPECT_TRUE(decoder.InCharacter());
  EXPECT_EQ(decoder.Take('q'), U'q');
  EXPECT_EQ(decoder.Take(0xC3), std::nullopt);
  EXPECT_EQ(decoder.Take(0xC3), std::nullopt);
  EXPECT_EQ(decoder.Take(0xA9), U'\u00e9');
  EXPECT_EQ(decoder.Take(0xE2), std::nullopt);
  decoder.Reset();
  EXPECT_FALSE(decoder.InCharacter());
  EXPECT_EQ(decoder.Take(0x94), std::nullopt);
  EXPECT_FALSE(decoder.InCharacter());
}

}  // namespace
}  // namespace luntar::process
