#pragma once
// The paper a printed page is laid out on: US Letter unless the user or the
// print queue asks for A4. Either way the page is the 66 lines of an 11-inch
// form; A4 only gives it more margin.

#include <optional>
#include <string>
#include <string_view>

namespace luntar::printer {

enum class Paper { Letter, A4 };

inline constexpr const char* PaperVariable = "LUNTAR_PAPER";

// "a4" or "letter", in any case; nullopt for anything else.
std::optional<Paper> ParsePaper(std::string_view name);

// The user's paper as LUNTAR_PAPER gives it: none when unset or empty, else
// a4 or letter. False, with `error` saying why, for anything else.
bool ReadPaperSetting(const std::optional<std::string>& value, std::optional<Paper>& paper,
                      std::string& error);
std::string_view PaperName(Paper paper);  // "a4", "letter"

// The sheet in points (1/72 inch).
struct PaperSize {
  double width;
  double height;
};
PaperSize SizeOf(Paper paper);

}  // namespace luntar::printer
