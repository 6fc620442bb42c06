#pragma once
// A few characters held by value, in storage of a fixed size, so that a row
// of texts is one plain record and an output buffer copies each text as one
// block of that size, whatever its length (text_buffer.h).

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace luntar::cli {

class ShortText {
 public:
  // "00" to "99", one after another.
  static constexpr std::array<char, 200> DigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
      pairs[2 * n] = static_cast<char>('0' + n / 10);
      pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
  }();

  // Compared with powers of ten rather than divided down: most numbers
  // written are years and days, of few digits.
  static constexpr std::size_t DigitCount(std::uint32_t n) {
    std::size_t count = 1;
    for (std::uint64_t power = 10; n >= power && count < 10; power *= 10) ++count;
    return count;
  }

  static constexpr std::size_t Capacity = 31;

  constexpr ShortText() = default;
  constexpr explicit ShortText(std::string_view text) { Append(text); }

  constexpr std::string_view View() const { return {chars_.data(), size_}; }
  constexpr std::size_t Size() const { return size_; }
  constexpr void Clear() { size_ = 0; }
  // Capacity characters, of which the first Size() are the text.
  constexpr const char* Storage() const { return chars_.data(); }

  // Text beyond the capacity is dropped; no caller comes near it.
  constexpr void Append(std::string_view text) {
    const std::size_t length = text.size() < Capacity - size_ ? text.size() : Capacity - size_;
    if (std::is_constant_evaluated()) {
      for (std::size_t index = 0; index < length; ++index) chars_[size_ + index] = text[index];
    } else if (length != 0) {
      std::memcpy(chars_.data() + size_, text.data(), length);
    }
    size_ = static_cast<std::uint8_t>(size_ + length);
  }
  constexpr void Append(char c) {
    if (size_ < Capacity) chars_[size_++] = c;
  }

  // `n` in decimal, zero-filled to at least `width` digits, with a minus
  // sign before them when negative. The digits are written in place, two at
  // a time from the last ones back: the output formats write millions.
  constexpr void AppendNumber(std::int32_t n, std::size_t width = 1) {
    std::size_t size = size_;
    if (n < 0 && size < Capacity) chars_[size++] = '-';
    // In unsigned arithmetic the magnitude of the lowest value is representable.
    std::uint32_t magnitude =
        n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    const std::size_t digits = std::min(std::max(DigitCount(magnitude), width), Capacity - size);
    std::size_t index = size + digits;
    while (index >= size + 2) {
      const std::size_t pair = 2 * (magnitude % 100);
      magnitude /= 100;
      chars_[--index] = DigitPairs[pair + 1];
      chars_[--index] = DigitPairs[pair];
    }
    if (index > size) chars_[--index] = static_cast<char>('0' + magnitude % 10);
    size_ = static_cast<std::uint8_t>(size + digits);
  }

  friend constexpr bool operator==(const ShortText& a, const ShortText& b) {
    return a.View() == b.View();
  }

 private:
  std::array<char, Capacity> chars_{};
  std::uint8_t size_ = 0;
};
static_assert(sizeof(ShortText) == ShortText::Capacity + 1);

static_assert(ShortText().View().empty());
static_assert([] {
  ShortText text;
  text.AppendNumber(-499, 4);
  text.Append('/');
  text.AppendNumber(0, 2);
  text.Append('/');
  text.AppendNumber(-2'147'483'647 - 1);
  return text;
}() == ShortText("-0499/00/-2147483648"));
static_assert([] {
  ShortText text;
  text.AppendNumber(7);
  text.Append('/');
  text.AppendNumber(13760);
  text.Append('/');
  text.AppendNumber(100, 2);
  text.Append('/');
  text.AppendNumber(5, 3);
  return text;
}() == ShortText("7/13760/100/005"));

}  // namespace luntar::cli
