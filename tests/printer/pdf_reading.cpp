/*
 * Reads a PDF back by running a poppler command through CommandOutput and parsing what it prints,
 * so a missing tool or a failed run surfaces as an exception before parsing begins. Paths are put
 * in shell quotes on the way in. The two text readers share PagesOfLines and differ in what they
 * keep of a line. PlaceWords runs no command: it takes the words PdfWords has read and rebuilds a
 * grid of text lines from their coordinates. No state is kept between calls, so each call runs its
 * tool afresh.
 */
#include "tests/printer/pdf_reading.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "tests/support/scratch_folder.h"

namespace luntar::test_support {

namespace {

// Paths in these tests are our own temporary files, quoted all the same.
std::string Quoted(const std::string& path) {
  std::string quoted = "'";
  for (const char c : path) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and the quoting reopened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string Unescaped(std::string text) {
  // The ampersand comes last: decoded first, "&amp;lt;" would turn into "&lt;" and then wrongly
  // into "<".
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    // The search goes on one past the character just put in, so a decoded "&" is not read again as
    // the start of an entity: "&amp;amp;" gives "&amp;".
    for (auto at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::string(entity).size(), character);
    }
  }
  return text;
}

// pdftotext's text split into pages at its form feeds and into lines, each
// line as `keep` makes it; an empty result drops the line.
std::vector<std::vector<std::string>> PagesOfLines(
    const std::string& text, const std::function<std::string(const std::string&)>& keep) {
  std::vector<std::vector<std::string>> pages(1);
  std::string line;
  for (const char c : text) {
    if (c == '\f') {
      pages.emplace_back();
    } else if (c == '\n') {
      // Only a newline ends a line; text after the last one is not kept.
      if (std::string kept = keep(line); !kept.empty()) pages.back().push_back(std::move(kept));
      line.clear();
    } else {
      line += c;
    }
  }
  // Each form feed opens a page, so the last one leaves an empty extra. Just that one goes:
  // "a\n\f\f" keeps its blank second page, and empty text gives no pages.
  if (pages.back().empty()) pages.pop_back();  // after the last page's form feed
  return pages;
}

}  // namespace

std::string TemporaryPdfPath() {
  std::string path = TemporaryRoot() + "/luntar-test-XXXXXX.pdf";
  // mkstemps wants the X's directly before a suffix of this length.
  constexpr int SuffixLength = 4;  // ".pdf"
  // The X's are replaced in place, so path then holds the real name. The file stays on disk after
  // the close, which keeps the name taken.
  const int descriptor = ::mkstemps(path.data(), SuffixLength);
  if (descriptor < 0) throw std::runtime_error("cannot make a temporary file");
  ::close(descriptor);
  return path;
}

std::string TemporaryFolder() {
  std::string path = TemporaryRoot() + "/luntar-test-XXXXXX";
  if (::mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return path;
}

std::string CommandOutput(const std::string& command) {
  // The command must begin with the bare tool name, as everything up to the first blank is what
  // gets looked up.
  const std::string tool = command.substr(0, command.find(' '));
  const std::string check = "command -v " + tool + " >/dev/null 2>&1";
  if (std::system(check.c_str()) != 0) {
    throw std::runtime_error(tool +
                             " is not installed: the PDF tests need poppler-utils "
                             "(scripts/setup.sh installs it)");
  }
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  // Appended by count, not as a C string, since a PGM image holds zero bytes.
  std::string output;
  char buffer[65536];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  // Closed only after reading to the end; the exit status is known only now, so output from a
  // failed run is thrown away.
  const int status = ::pclose(pipe);
  if (status != 0) {
    throw std::runtime_error(command + " failed with status " + std::to_string(status));
  }
  return output;
}

PdfInfo ReadPdfInfo(const std::string& path) {
  std::istringstream lines(CommandOutput("pdfinfo " + Quoted(path)));
  PdfInfo info;
  std::string line;
  // "Name:" then blanks then the value, one to a line.
  const auto value = [&line](std::string_view name) -> std::optional<std::string> {
    if (!line.starts_with(name)) return std::nullopt;
    const auto start = line.find_first_not_of(' ', name.size());
    return start == std::string::npos ? std::string() : line.substr(start);
  };
  while (std::getline(lines, line)) {
    if (const auto pages = value("Pages:")) {
      info.pages = std::stoi(*pages);
    } else if (const auto size = value("Page size:")) {
      // "612 x 792 pts" gives 612, then the "x" into by, then 792; the rest is ignored.
      std::istringstream numbers(*size);
      std::string by;
      numbers >> info.width >> by >> info.height;
    } else if (const auto title = value("Title:")) {
      info.title = *title;
    }
  }
  return info;
}

std::vector<std::string> PdfFontNames(const std::string& path) {
  std::istringstream lines(CommandOutput("pdffonts " + Quoted(path)));
  std::vector<std::string> names;
  std::string line;
  int row = 0;
  while (std::getline(lines, line)) {
    if (++row <= 2) continue;  // the heading and its rule
    std::string name = line.substr(0, line.find(' '));
    // "ABCDEF+DejaVuSansMono" becomes "DejaVuSansMono"; a name without a plus stays whole.
    if (const auto plus = name.find('+'); plus != std::string::npos) name = name.substr(plus + 1);
    names.push_back(name);
  }
  return names;
}

// Cuts rows by column position, not at blanks, because a type such as "Type 3" has a blank of its
// own.
std::vector<PdfFont> PdfFonts(const std::string& path) {
  std::istringstream lines(CommandOutput("pdffonts " + Quoted(path)));
  std::vector<PdfFont> fonts;
  std::string line;
  std::string heading;
  std::getline(lines, heading);
  std::string rule;
  std::getline(lines, rule);
  // The columns stand where the rule's dashes do: name, type, encoding, emb, sub, uni, object.
  std::vector<std::pair<std::size_t, std::size_t>> columns;
  // Each run of dashes gives a start and a width: "---- --" gives (0, 4) and then (5, to the end
  // of the line).
  for (std::size_t at = rule.find('-'); at != std::string::npos;
       at = rule.find('-', rule.find(' ', at))) {
    const std::size_t end = rule.find(' ', at);
    columns.emplace_back(at, end == std::string::npos ? std::string::npos : end - at);
    if (end == std::string::npos) break;
  }
  // Field 5 is the highest read below, so six columns must be there.
  if (columns.size() < 6) throw std::runtime_error("pdffonts gave no table");
  // The start is held to the line's length because substr throws beyond it; a short row gives
  // empty fields, which read as not "yes".
  const auto field = [&](std::size_t column) {
    return Squeezed(
        line.substr(std::min(columns[column].first, line.size()), columns[column].second));
  };
  while (std::getline(lines, line)) {
    fonts.push_back({field(0), field(1), field(3) == "yes", field(4) == "yes", field(5) == "yes"});
  }
  return fonts;
}

std::vector<std::vector<std::string>> RawTextLines(const std::string& path) {
  return PagesOfLines(CommandOutput("pdftotext -raw " + Quoted(path) + " -"),
                      [](const std::string& line) { return line; });
}

std::vector<PdfWord> PdfWords(const std::string& path) {
  const std::string xhtml = CommandOutput("pdftotext -bbox " + Quoted(path) + " -");
  // A long document has hundreds of thousands of words: read them by hand,
  // not with a regular expression.
  const auto attribute = [](const std::string& line, const char* name) {
    // With the equals sign and quote in the key, the number starts right after it; stod then stops
    // at the closing quote, so the 16 characters may run into the next attribute.
    const std::string key = std::string(name) + "=\"";
    const auto at = line.find(key);
    if (at == std::string::npos) throw std::runtime_error("a word without " + key);
    return std::stod(line.substr(at + key.size(), 16));
  };
  std::vector<PdfWord> words;
  int page = 0;
  std::istringstream lines(xhtml);
  std::string line;
  while (std::getline(lines, line)) {
    // Words carry no page number of their own, so they take the count of page tags seen so far.
    if (line.find("<page ") != std::string::npos) {
      ++page;
      continue;
    }
    const auto open = line.find("<word ");
    if (open == std::string::npos) continue;
    const auto textStart = line.find('>', open) + 1;
    const auto textEnd = line.find("</word>", textStart);
    // Entities are decoded only after the cut, so a "<" in the word itself cannot be taken for the
    // closing tag.
    words.push_back({page, attribute(line, "xMin"), attribute(line, "yMin"),
                     attribute(line, "xMax"), attribute(line, "yMax"),
                     Unescaped(line.substr(textStart, textEnd - textStart))});
  }
  return words;
}

// Words of one line must come from left to right, since each is appended to the text already
// there.
std::vector<std::vector<PlacedLine>> PlaceWords(const std::vector<PdfWord>& words, int pages,
                                                const FormGeometry& form) {
  std::vector<std::vector<PlacedLine>> placed(static_cast<std::size_t>(pages));
  for (const PdfWord& word : words) {
    if (word.page < 1 || word.page > pages) throw std::runtime_error("a word on no page");
    const double middle = (word.yMin + word.yMax) / 2;
    // With top 36 and lineHeight 12, a middle of 66 gives 2.5 and so row 2, the third line.
    const auto row = static_cast<std::size_t>(std::floor((middle - form.top) / form.lineHeight));
    const double pitch = word.Pitch();
    // Rounded to the nearest column, as coordinates are seldom exact multiples: left 18, pitch 6
    // and xMin 47.9 give 4.98, so column 5.
    const auto column = static_cast<std::size_t>(std::lround((word.xMin - form.left) / pitch));
    auto& lines = placed[static_cast<std::size_t>(word.page - 1)];
    // Done before the reference to the row is taken, because resizing may move the lines.
    if (lines.size() <= row) lines.resize(row + 1);
    PlacedLine& line = lines[row];
    // A pitch of 0 marks a line without a word yet; the first word sets it for the line.
    if (line.pitch == 0) line.pitch = pitch;
    // Columns count in the line's own pitch; a word in another would be an error.
    if (std::fabs(pitch - line.pitch) > 0.01 * line.pitch) {
      throw std::runtime_error("\"" + word.text + "\" at another pitch than its line");
    }
    // Equal is allowed: the word then follows the last one directly. This check also means the
    // resize below only ever pads and never cuts text.
    if (line.text.size() > column) {
      throw std::runtime_error("\"" + word.text + "\" overlaps \"" + line.text + "\"");
    }
    line.text.resize(column, ' ');
    line.text += word.text;
  }
  for (auto& page : placed) {
    for (PlacedLine& line : page) {
      while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
    }
  }
  return placed;
}

std::string Squeezed(const std::string& text) {
  std::string squeezed;
  for (const char c : text) {
    // A blank is dropped at the start or after another blank, so at most one is left at the end to
    // trim: "  a   b " gives "a b".
    if (c == ' ' && (squeezed.empty() || squeezed.back() == ' ')) continue;
    squeezed += c;
  }
  while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
  return squeezed;
}

std::vector<std::vector<std::string>> SqueezedLayoutLines(const std::string& path) {
  // A line of blanks alone is squeezed to nothing, and PagesOfLines then drops it.
  return PagesOfLines(CommandOutput("pdftotext -layout " + Quoted(path) + " -"), Squeezed);
}

GreyImage RasterisePage(const std::string& path, int page, int dotsPerInch) {
  const std::string number = std::to_string(page);
  const std::string pgm = CommandOutput("pdftoppm -gray -r " + std::to_string(dotsPerInch) +
                                        " -f " + number + " -l " + number + " " + Quoted(path));
  // Binary PGM: "P5", width, height, maximum, one blank, then the pixels.
  std::istringstream header(pgm);
  std::string magic;
  int maximum = 0;
  GreyImage image;
  header >> magic >> image.width >> image.height >> maximum;
  // A maximum of 255 means one byte to a pixel, which the size check below relies on.
  if (magic != "P5" || maximum != 255) throw std::runtime_error("pdftoppm gave no grey image");
  // Exactly one blank is skipped, since a pixel may itself have the value of a blank or newline.
  // After "P5\n2 1\n255\n" tellg gives 10 and the pixels start at 11.
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  image.pixels.assign(pgm.begin() + static_cast<std::ptrdiff_t>(start), pgm.end());
  if (image.pixels.size() != static_cast<std::size_t>(image.width * image.height)) {
    throw std::runtime_error("pdftoppm gave a short image");
  }
  return image;
}

}  // namespace luntar::test_support
