#pragma once
// Printed pages drawn as a PDF, as an ESC/P printer would print them: a
// monospaced font at the pitch of each line's mode (10 characters to the
// inch, 12 for elite, 17 or 20 condensed, half as many double width), bold
// for emphasized or double strike, italic and underline as such, 6 lines to
// the inch so that 66 lines fill 11 inches. The faces are DejaVu Sans Mono's,
// found through fontconfig; cairo draws them.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printer/page.h"
#include "printer/paper.h"

namespace luntar::printer {

// Takes the PDF's bytes in the order they are written; false when it could
// not, which makes the document fail. It must not throw.
using PdfSink = std::function<bool(std::string_view bytes)>;

struct PdfFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view PdfFontFamily = "DejaVu Sans Mono";

class PdfDocument {
 public:
  // `title` goes into the document's information. Throws PdfFailure when no
  // font can be found.
  PdfDocument(Paper paper, std::string_view title, PdfSink sink);
  // A document that was not finished writes nothing more to its sink.
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Draws the page and writes it out. Throws PdfFailure when the sink failed.
  void AddPage(const PrintedPage& page);
  // Writes the end of the document. Throws PdfFailure when the sink failed.
  void Finish();
  std::size_t PageCount() const { return pages_; }

 private:
  struct Drawing;
  std::unique_ptr<Drawing> drawing_;
  std::size_t pages_ = 0;
};

}  // namespace luntar::printer
