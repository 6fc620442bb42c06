#pragma once
// A listing printed as a PDF by the print helper (luntar-print, see
// print_helper.h), to a file or a CUPS queue: each listing starts the
// helper, sends it the pages as ESC/P bytes through a pipe and ends with a
// form feed, then waits for its verdict. A failure becomes PrinterFailure
// with the helper's run-time error number and its reason.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "printer/destination.h"
#include "printer/page_printer.h"
#include "printer/paper.h"

namespace luntar::printer {

// The helper in the libexec folder beside the folder of this program:
// bin/../libexec/luntar/ when installed, and so in the build tree too.
std::string FindPrintHelper();

// What the helper's standard output is: nothing (the full-screen program's
// terminal must not get it), or this process's own, for pdf:- (luntar-dates).
enum class HelperOutput { Discarded, Ours };

class HelperPagePrinter final : public PagePrinter {
 public:
  // `destination` is a CupsDestination or a PdfDestination. With `fallback`,
  // the destination is the default CUPS queue only if CUPS has one; without
  // one the listing goes to the fallback port (which then reports its error).
  HelperPagePrinter(std::string helperPath, Destination destination, std::optional<Paper> paper,
                    Printer* fallback = nullptr, HelperOutput output = HelperOutput::Discarded);
  ~HelperPagePrinter() override;
  HelperPagePrinter(const HelperPagePrinter&) = delete;
  HelperPagePrinter& operator=(const HelperPagePrinter&) = delete;

  void StartListing(std::string_view title) override;
  void PrintPage(const PrintedPage& page) override;
  void EndListing() override;

  const Destination& Target() const { return destination_; }
  // Whether the listings go to the fallback port when CUPS has no default.
  bool FallsBack() const { return fallback_ != nullptr; }

 private:
  // Waits for the helper and throws its failure, if any.
  void Conclude();
  bool CupsHasDefault() const;
  [[noreturn]] void Fail(int errorNumber, std::string reason) const;
  bool Send(std::string_view bytes);

  std::string helperPath_;
  Destination destination_;
  std::optional<Paper> paper_;
  Printer* fallback_;
  HelperOutput output_;
  bool fellBack_ = false;  // this listing goes to the fallback port
  pid_t child_ = -1;
  int input_ = -1;            // the helper's standard input
  int errors_ = -1;           // its standard error
  bool inputClosed_ = false;  // the helper stopped reading
  std::string bytes_;
};

}  // namespace luntar::printer
