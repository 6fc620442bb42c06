#pragma once
// luntar-dates --format pdf: the pages of the printed listing of a range of
// years, as the full-screen program prints them, in a PDF.

#include <cstdint>
#include <string>

#include "printer/paper.h"
#include "printer/pdf/pdf_document.h"

namespace luntar::cli {

enum class PdfOutcome { Done, SinkFailed, Failed };

// Draws the listing of first to last on `paper` into `sink`. Failed, with
// `why` set, when the PDF could not be drawn (no font, a cairo error);
// SinkFailed when the sink refused a piece, which the caller explains.
PdfOutcome WritePdfListing(std::int16_t first, std::int16_t last, printer::Paper paper,
                           const printer::PdfSink& sink, std::string& why);

}  // namespace luntar::cli
