/*
 * Picks one of three destination kinds by the text's prefix, and spells a destination back into
 * the text that yields it.
 */
#include "printer/destination.h"

namespace luntar::printer {

std::optional<Destination> ParseDestination(std::string_view text, std::string& error) {
  if (text.empty()) {
    error = "no printer named";
    return std::nullopt;
  }
  if (text.starts_with(CupsPrefix)) {
    // The queue may be empty, unlike the PDF path below: "cups:" gives an empty queue,
    // "cups:office" gives "office".
    return CupsDestination{std::string(text.substr(CupsPrefix.size()))};
  }
  if (text.starts_with(PdfPrefix)) {
    const std::string_view path = text.substr(PdfPrefix.size());
    if (path.empty()) {
      error = "pdf: needs the name of the file to write";
      return std::nullopt;
    }
    return PdfDestination{std::string(path)};
  }
  // Prefixes match by exact case and at the start, so "./pdf:x" and "PDF:x" both end here as
  // paths.
  return PortDestination{std::string(text)};
}

std::string DestinationText(const Destination& destination) {
  struct Spelling {
    std::string operator()(const PortDestination& port) const { return port.path; }
    std::string operator()(const CupsDestination& cups) const {
      return std::string(CupsPrefix) + cups.queue;
    }
    std::string operator()(const PdfDestination& pdf) const {
      return std::string(PdfPrefix) + pdf.path;
    }
  };
  return std::visit(Spelling{}, destination);
}

}  // namespace luntar::printer
