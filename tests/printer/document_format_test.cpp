// What each kind of queue is sent, as CUPS describes the queue: its driver's
// make and model and its document formats.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/document_format.h"
#include "tests/support/case_name.h"

namespace luntar::test_support {
namespace {

using printer::DocumentFormat;

// What CUPS says a queue with a driver takes: its filters' formats.
const std::vector<std::string> DriverFormats = {"application/octet-stream", "application/pdf",
                                                "application/postscript",
                                                "application/vnd.cups-raw", "text/plain"};
const std::vector<std::string> TextOnlyFormats = {"application/octet-stream",
                                                  "application/vnd.cups-raw", "text/plain"};

struct FormatCase {
  const char* name;
  const char* makeAndModel;
  std::vector<std::string> formats;
  DocumentFormat format;
  const char* mimeType;
};

class DocumentFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DocumentFormatTest, ServesTheQueueBest) {
  const DocumentFormat format = printer::FormatFor({GetParam().makeAndModel, GetParam().formats});
  EXPECT_EQ(format, GetParam().format);
  EXPECT_EQ(printer::MimeType(format), GetParam().mimeType);
}

constexpr const char* Pdf = "application/pdf";
constexpr const char* Raw = "application/vnd.cups-raw";
constexpr const char* Text = "text/plain";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Queues, DocumentFormatTest,
    ::testing::Values(
        FormatCase{"GenericPdf", "Generic PDF Printer", DriverFormats, DocumentFormat::Pdf, Pdf},
        FormatCase{"GenericPostScript", "Generic PostScript Printer", DriverFormats,
                   DocumentFormat::Pdf, Pdf},
        FormatCase{"IppEverywhere", "Generic IPP Everywhere Printer", DriverFormats,
                   DocumentFormat::Pdf, Pdf},
        // A raw queue says it takes everything: the bytes go on as they are.
        FormatCase{"RawQueue", "Local Raw Printer", DriverFormats, DocumentFormat::Escp, Raw},
        FormatCase{"Epson24Pin", "Epson 24-Pin Series", DriverFormats, DocumentFormat::Escp, Raw},
        FormatCase{"Epson9Pin", "EPSON 9-Pin Series", DriverFormats, DocumentFormat::Escp, Raw},
        FormatCase{"EpsonDotMatrixModel", "Epson LQ-570 - CUPS+Gutenprint v5.3.4", DriverFormats,
                   DocumentFormat::Escp, Raw},
        // An Epson ink-jet speaks ESC/P 2 raster, not text.
        FormatCase{"EpsonInkJet", "Epson Stylus Photo R300 - CUPS+Gutenprint v5.3.4",
                   DriverFormats, DocumentFormat::Pdf, Pdf},
        FormatCase{"TextOnly", "Generic Text-Only Printer", TextOnlyFormats,
                   DocumentFormat::PlainText, Text},
        FormatCase{"RawAlone", "Some Printer", {Raw}, DocumentFormat::Escp, Raw},
        // Nothing it takes serves: the PDF, which CUPS then refuses in its own words.
        FormatCase{"NothingThatServes", "Some Printer", {"image/pwg-raster"}, DocumentFormat::Pdf,
                   Pdf},
        FormatCase{"NoDescription", "", {}, DocumentFormat::Pdf, Pdf}),
    CaseName{});
// clang-format on

}  // namespace
}  // namespace luntar::test_support
