#pragma once
// Printed pages as a PDF, as an ESC/P printer would print them: a
// monospaced font at the pitch of each line's mode (10 characters to the
// inch, 12 for elite, 17 or 20 condensed, half as many double width), bold
// for emphasized or double strike, italic and underline as such, 6 lines to
// the inch, the form placed on the sheet as sheet.h says. The faces are
// DejaVu Sans Mono's, found through fontconfig and embedded as subsets.
//
// The PDF is written so that every print path keeps it as text: plain
// text and filled rectangles, no transparency (which makes CUPS's filters
// print pages as pictures), and each line marked with its own text, blanks
// and all, which is what copying or pdftotext gives back.

#include <cstddef>
#include <memory>
#include <string_view>

#include "printer/page.h"
#include "printer/pdf/pdf_writer.h"
#include "printer/sheet.h"

namespace luntar::printer {

inline constexpr std::string_view PdfFontFamily = "DejaVu Sans Mono";

class PdfDocument {
 public:
  // `title` goes into the document's information. Throws PdfFailure when no
  // font can be found.
  PdfDocument(const Sheet& sheet, std::string_view title, PdfSink sink);
  // A document that was not finished writes nothing more to its sink.
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Draws the page and writes it out. Throws PdfFailure when the sink failed.
  void AddPage(const PrintedPage& page);
  // Writes the fonts and the end of the document. Throws PdfFailure when
  // the sink failed.
  void Finish();
  std::size_t PageCount() const;

 private:
  struct Drawing;
  std::unique_ptr<Drawing> drawing_;
};

}  // namespace luntar::printer
