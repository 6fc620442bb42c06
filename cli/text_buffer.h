#pragma once
// The buffer that the output formats write into. The whole range of years
// runs to tens of megabytes, so writing is inline and cheap: a writer
// reserves room for a row at a time and fills it through a TextCursor,
// which checks nothing; short texts are copied as one block of their fixed
// storage size, whatever their length, and numbers two digits at a time.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "cli/short_text.h"

namespace luntar::cli {

// Writes into room that TextBuffer::Reserve made. Every Put of a ShortText
// needs ShortText::Capacity bytes of that room, however short the text.
class TextCursor {
 public:
  explicit TextCursor(char* position) : position_(position) {}

  void Put(char c) { *position_++ = c; }
  template <std::size_t Size>
  void Put(const char (&literal)[Size]) {
    std::memcpy(position_, literal, Size - 1);
    position_ += Size - 1;
  }
  void Put(const ShortText& text) {
    std::memcpy(position_, text.Storage(), ShortText::Capacity);
    position_ += text.Size();
  }
  // Needs room for the text itself only.
  void PutText(std::string_view text) {
    std::memcpy(position_, text.data(), text.size());
    position_ += text.size();
  }

  // 0 to 99, as two digits.
  void PutTwoDigits(std::uint32_t n) {
    std::memcpy(position_, &ShortText::DigitPairs[2 * n], 2);
    position_ += 2;
  }
  // n in decimal, zero-filled to at least `width` digits, with a minus sign
  // when negative.
  void PutNumber(std::int32_t n, std::size_t width = 1) {
    if (n < 0) Put('-');
    std::uint32_t magnitude =
        n < 0 ? 0U - static_cast<std::uint32_t>(n) : static_cast<std::uint32_t>(n);
    std::size_t digits = ShortText::DigitCount(magnitude);
    if (digits < width) digits = width;
    char* end = position_ + digits;
    char* at = end;
    while (at >= position_ + 2) {
      at -= 2;
      std::memcpy(at, &ShortText::DigitPairs[2 * (magnitude % 100)], 2);
      magnitude /= 100;
    }
    if (at > position_) *--at = static_cast<char>('0' + magnitude % 10);
    position_ = end;
  }

  char* Position() const { return position_; }

 private:
  char* position_;
};

class TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(std::size_t capacity) { Grow(capacity); }

  // Room for `bytes` more bytes, to be filled through the cursor and then
  // handed back with Commit. A reservation of at least one byte always has
  // storage behind it, so the cursor is never null.
  TextCursor Reserve(std::size_t bytes) {
    Room(bytes);
    reserved_ = end_ + bytes;
    return TextCursor(end_);
  }
  void Commit(const TextCursor& cursor) {
    assert(cursor.Position() >= end_ && cursor.Position() <= reserved_);
    end_ = cursor.Position();
  }

  // An empty text adds nothing and needs no room: a buffer that has never
  // grown has null pointers, which memcpy must not be given even for no
  // bytes. The size is read once, so that the check and the copy are seen to
  // be about the same length.
  void Append(std::string_view text) {
    const std::size_t size = text.size();
    Room(size);
    if (size != 0) std::memcpy(end_, text.data(), size);
    end_ += size;
  }
  void Append(char c) {
    Room(1);
    *end_++ = c;
  }

  std::string_view View() const { return {start_.get(), Size()}; }
  std::size_t Size() const { return static_cast<std::size_t>(end_ - start_.get()); }
  void Clear() { end_ = start_.get(); }

 private:
  void Room(std::size_t bytes) {
    if (static_cast<std::size_t>(limit_ - end_) < bytes) [[unlikely]] {
      Grow(bytes);
    }
  }
  void Grow(std::size_t bytes) {
    const std::size_t size = Size();
    std::size_t capacity = Capacity() * 2;
    if (capacity < size + bytes) capacity = size + bytes;
    auto storage = std::make_unique_for_overwrite<char[]>(capacity);
    if (size != 0) std::memcpy(storage.get(), start_.get(), size);
    start_ = std::move(storage);
    end_ = start_.get() + size;
    limit_ = start_.get() + capacity;
  }
  std::size_t Capacity() const { return static_cast<std::size_t>(limit_ - start_.get()); }

  std::unique_ptr<char[]> start_;
  char* end_ = nullptr;
  char* limit_ = nullptr;
  char* reserved_ = nullptr;  // the end of the last reservation, for the check in Commit
};

}  // namespace luntar::cli
