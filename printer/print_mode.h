#pragma once
// The print modes of an ESC/P printer as its master-select command (ESC !,
// then one mode byte) sets them, and what each mode does to the width of a
// character.

#include <cstdint>
#include <initializer_list>

namespace luntar::printer {

// One bit of the mode byte each, as the ESC/P command set numbers them.
enum class ModeBit : std::uint8_t {
  Elite = 0x01,         // 12 characters per inch instead of 10
  Proportional = 0x02,  // printed at the fixed pitch here: the font is monospaced
  Condensed = 0x04,
  Emphasized = 0x08,
  DoubleStrike = 0x10,
  DoubleWidth = 0x20,
  Italic = 0x40,
  Underline = 0x80,
};

struct PrintMode {
  std::uint8_t bits = 0;  // the byte after ESC !; 0 after ESC @

  static constexpr PrintMode Of(std::initializer_list<ModeBit> set) {
    PrintMode mode;
    for (const ModeBit bit : set) {
      mode.bits = static_cast<std::uint8_t>(mode.bits | static_cast<std::uint8_t>(bit));
    }
    return mode;
  }
  constexpr bool Has(ModeBit bit) const { return (bits & static_cast<std::uint8_t>(bit)) != 0; }
  // Both darken the print, the one by a wider dot, the other by a second pass.
  constexpr bool IsBold() const { return Has(ModeBit::Emphasized) || Has(ModeBit::DoubleStrike); }

  friend constexpr bool operator==(PrintMode, PrintMode) = default;
};

// Pica 10, elite 12; condensed makes them 17.14 (120/7) and 20; double
// width halves any of these.
double CharactersPerInch(PrintMode mode);

}  // namespace luntar::printer
