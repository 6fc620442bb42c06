#pragma once
// What a print queue is sent: the document format that serves it best, as
// the queue describes itself. A queue without a driver (CUPS's "Local Raw
// Printer") and a driver for an Epson dot-matrix printer get the listing's
// own ESC/P bytes, which such a printer prints as they are; a queue that
// takes PDF gets the PDF; one that takes plain text alone gets the text of
// the lines, a form feed after each page.

#include <string>
#include <string_view>
#include <vector>

namespace luntar::printer {

enum class DocumentFormat { Pdf, Escp, PlainText };

// As CUPS gives them: printer-make-and-model and document-format-supported.
struct QueueDescription {
  std::string makeAndModel;
  std::vector<std::string> formats;  // MIME types
};

DocumentFormat FormatFor(const QueueDescription& queue);

// The MIME type the document is sent as.
std::string_view MimeType(DocumentFormat format);

}  // namespace luntar::printer
