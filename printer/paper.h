#pragma once
// The paper a listing is printed on, and the one place that says which:
// the user's (LUNTAR_PAPER), else the print queue's own default, else the
// machine's as libpaper gives it (PAPERSIZE, the file that PAPERCONF names,
// /etc/papersize), else US Letter. Whatever the paper, the page is the 66
// lines of an 11-inch form; see sheet.h for where it stands on the paper.

#include <optional>
#include <string>
#include <string_view>

namespace luntar::printer {

struct Paper {
  std::string name;  // as libpaper or the print queue names it: "a4", "iso_a5_148x210mm"
  double width = 0;  // in points (1/72 inch)
  double height = 0;
  friend bool operator==(const Paper&, const Paper&) = default;
};

inline constexpr const char* PaperVariable = "LUNTAR_PAPER";

Paper LetterPaper();

// A paper of libpaper's table ("paperconf -a"), its name in any case.
std::optional<Paper> PaperNamed(std::string_view name);

// The machine's paper as libpaper reads it, or nullopt when that names no
// paper libpaper knows.
std::optional<Paper> SystemPaper();

// The user's paper as LUNTAR_PAPER gives it: none when unset or empty, else
// the paper named. False, with `error` saying why, for a name libpaper does
// not know.
bool ReadPaperSetting(const std::optional<std::string>& value, std::optional<Paper>& paper,
                      std::string& error);

// The first of the user's, the queue's, the machine's and Letter.
Paper ChoosePaper(const std::optional<Paper>& user, const std::optional<Paper>& queue);

}  // namespace luntar::printer
