/*
 * Finds papers in libpaper's table and chooses the one for a listing. The user's setting and the
 * machine's paper are both just names at first, and both get their size through PaperNamed.
 */
#include "printer/paper.h"

#include <paper.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "process/argument_quoting.h"

namespace luntar::printer {

namespace {

constexpr double PointsPerInch = 72.0;
constexpr double LetterWidth = 8.5 * PointsPerInch;
constexpr double LetterHeight = 11.0 * PointsPerInch;

void InitialiseLibpaper() {
  // Lookups may come in any number and from several threads; paperinit still runs once, and the
  // others wait for it.
  static std::once_flag once;
  std::call_once(once, [] { paperinit(); });
}

}  // namespace

Paper LetterPaper() { return {"letter", LetterWidth, LetterHeight}; }

std::optional<Paper> PaperNamed(std::string_view name) {
  if (name.empty()) return std::nullopt;
  InitialiseLibpaper();
  // The view need not end in a null character, which the C call relies on.
  const std::string text(name);
  const struct paper* known = paperinfo(text.c_str());
  if (known == nullptr) return std::nullopt;
  return Paper{papername(known), paperpswidth(known), paperpsheight(known)};
}

std::optional<Paper> SystemPaper() {
  InitialiseLibpaper();
  // libpaper allocates this name with malloc and leaves it to the caller to free.
  const std::unique_ptr<char, decltype(&std::free)> name(systempapername(), &std::free);
  if (name == nullptr) return std::nullopt;
  return PaperNamed(name.get());
}

bool ReadPaperSetting(const std::optional<std::string>& value, std::optional<Paper>& paper,
                      std::string& error) {
  // Cleared first, so that an unset, empty or unknown value leaves no earlier paper behind.
  paper.reset();
  if (!value || value->empty()) return true;
  paper = PaperNamed(*value);
  if (paper) return true;
  error = std::string(PaperVariable) +
          " must name a paper that paperconf -a lists, such as a4 or letter, not " +
          process::QuotedArgument(*value);
  return false;
}

Paper ChoosePaper(const std::optional<Paper>& user, const std::optional<Paper>& queue) {
  if (user) return *user;
  if (queue) return *queue;
  return SystemPaper().value_or(LetterPaper());
}

}  // namespace luntar::printer
