#include "printer/paper.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double PointsPerMillimetre = PointsPerInch / 25.4;
constexpr PaperSize LetterSize = {8.5 * PointsPerInch, 11.0 * PointsPerInch};
constexpr PaperSize A4Size = {210.0 * PointsPerMillimetre, 297.0 * PointsPerMillimetre};

constexpr std::string_view LetterName = "letter";
constexpr std::string_view A4Name = "a4";

}  // namespace

std::optional<Paper> ParsePaper(std::string_view name) {
  std::string lower(name);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == LetterName) return Paper::Letter;
  if (lower == A4Name) return Paper::A4;
  return std::nullopt;
}

bool ReadPaperSetting(const std::optional<std::string>& value, std::optional<Paper>& paper,
                      std::string& error) {
  paper.reset();
  if (!value || value->empty()) return true;
  paper = ParsePaper(*value);
  if (paper) return true;
  error =
      std::string(PaperVariable) + " must be a4 or letter, not " + process::QuotedArgument(*value);
  return false;
}

std::string_view PaperName(Paper paper) { return paper == Paper::A4 ? A4Name : LetterName; }

PaperSize SizeOf(Paper paper) { return paper == Paper::A4 ? A4Size : LetterSize; }

}  // namespace luntar::printer
