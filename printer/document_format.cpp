#include "printer/document_format.h"

#include <algorithm>
#include <cctype>

namespace luntar::printer {

namespace {

constexpr std::string_view PdfType = "application/pdf";
constexpr std::string_view RawType = "application/vnd.cups-raw";
constexpr std::string_view TextType = "text/plain";

// What CUPS calls a queue that has no driver: the bytes go to the device as
// they are.
constexpr std::string_view RawQueueModel = "Local Raw Printer";

// The words of a make and model that name an ESC/P dot-matrix printer:
// CUPS's own Epson drivers, and Epson's dot-matrix families.
constexpr std::string_view EscpMaker = "epson";
constexpr std::string_view EscpModels[] = {"9-pin", "24-pin", " lq-", " fx-", " lx-", " dfx-"};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsEscpPrinter(std::string_view makeAndModel) {
  const std::string lower = Lower(makeAndModel);
  if (!lower.starts_with(EscpMaker)) return false;
  return std::ranges::any_of(
      EscpModels, [&](std::string_view model) { return lower.find(model) != std::string::npos; });
}

}  // namespace

DocumentFormat FormatFor(const QueueDescription& queue) {
  if (queue.makeAndModel == RawQueueModel || IsEscpPrinter(queue.makeAndModel)) {
    return DocumentFormat::Escp;
  }
  const auto takes = [&](std::string_view type) {
    return std::ranges::find(queue.formats, type) != queue.formats.end();
  };
  if (takes(PdfType)) return DocumentFormat::Pdf;
  if (takes(TextType)) return DocumentFormat::PlainText;
  if (takes(RawType)) return DocumentFormat::Escp;
  // Nothing that serves it: the PDF, which CUPS then refuses in its own words.
  return DocumentFormat::Pdf;
}

std::string_view MimeType(DocumentFormat format) {
  switch (format) {
    case DocumentFormat::Pdf: return PdfType;
    case DocumentFormat::Escp: return RawType;
    case DocumentFormat::PlainText: return TextType;
  }
  return PdfType;
}

}  // namespace luntar::printer
