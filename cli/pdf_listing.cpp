/*
 * Draws the listing page by page into a PDF document that writes to the caller's sink, and turns a
 * PDF failure into an outcome.
 */
#include "cli/pdf_listing.h"

#include "reports/listing_pages.h"

namespace luntar::cli {

PdfOutcome WritePdfListing(std::int16_t first, std::int16_t last, printer::Paper paper,
                           const printer::PdfSink& sink, std::string& why) {
  bool sinkFailed = false;
  // Passes each piece on and remembers a refusal, which the handler below needs to tell it from a
  // drawing error; `why` is set only for the latter.
  const printer::PdfSink watched = [&](std::string_view bytes) {
    sinkFailed = !sink(bytes);
    return !sinkFailed;
  };
  try {
    printer::PdfDocument document(paper, reports::ListingTitle(first, last), watched);
    reports::ForEachListingPage(first, last,
                                [&](const printer::PrintedPage& page) { document.AddPage(page); });
    document.Finish();
    return PdfOutcome::Done;
  } catch (const printer::PdfFailure& failure) {
    if (sinkFailed) return PdfOutcome::SinkFailed;
    why = failure.what();
    return PdfOutcome::Failed;
  }
}

}  // namespace luntar::cli
