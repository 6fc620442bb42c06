#pragma once
// The printer: a byte stream opened when a listing is printed and closed
// after it. It is written a block of lines at a time, each block checked as
// it is written; a failure carries the error number of the old run-time
// convention, so the port throws rather than returns.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "printer/printer_failure.h"

namespace luntar::printer {

// The first parallel port, the default printer when it exists (printer_choice.h).
inline constexpr std::string_view DefaultPrinterDevice = "/dev/lp0";
inline constexpr const char* PrinterVariable = "LUNTAR_PRINTER";

// Printer lines end with carriage return and line feed.
inline constexpr std::string_view PrinterLineEnd = "\r\n";

// Asked now and then while a listing is printed, above all while the
// printer keeps it waiting; true stops the listing at once.
using StopRequest = std::function<bool()>;

// Thrown where a listing stopped because the StopRequest asked for it.
struct ListingStopped : std::runtime_error {
  ListingStopped() : std::runtime_error("the listing was stopped") {}
};

// One block of printer lines, each followed by the line end: a page header,
// the eleven lines of a year, the empty lines that end a page. A block is the
// unit of writing: it reaches the printer whole or, for a file, not at all.
class PrinterBlock {
 public:
  PrinterBlock& AddLine(std::string_view bytes);
  PrinterBlock& AddEmptyLines(std::size_t count);
  std::string_view Bytes() const { return bytes_; }
  std::size_t LineCount() const { return lines_; }

 private:
  std::string bytes_;
  std::size_t lines_ = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Throws PrinterFailure when the printer could not be opened now; creates
  // and changes nothing.
  virtual void Check() = 0;
  // Writes the block with one write (continued only where the device takes
  // it in parts), opening the printer first when it is closed. Throws
  // PrinterFailure when it cannot all be written, or the printer could not
  // be opened; a file is first cut back to where it ended before the block,
  // so that it never ends in a cut line and the next listing starts on a
  // line of its own.
  virtual void WriteBlock(const PrinterBlock& block) = 0;
  // Closes the printer after a listing, whole or not.
  virtual void Close() = 0;
  // The device or file, as the user named it.
  virtual std::string Name() const = 0;
  // A block of one line.
  void WriteLine(std::string_view bytes);
  // Asked while a device or pipe does not take what is written; none by
  // default. A stop throws ListingStopped from WriteBlock.
  void SetStopRequest(StopRequest request) { stopRequest_ = std::move(request); }

 protected:
  bool StopRequested() const { return stopRequest_ && stopRequest_(); }

 private:
  StopRequest stopRequest_;
};

// Maps a system error number to the run-time error number. `path` is needed
// to tell a missing file (2) from a missing folder on its way (3), whether the
// path names the folder or leads there through a symbolic link.
int RuntimeErrorNumber(int systemError, std::string_view path);

// A printer on a file descriptor: a device, or a file that is appended to.
class FilePrinter final : public Printer {
 public:
  // The printer at `path`, opened for writing at its end by the first write
  // of a listing. With `createFile` a missing file is created then (mode
  // 0644); a device is opened as it is. Nothing is opened or made here.
  FilePrinter(std::string path, bool createFile);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  // A device or file that is there is opened and closed again; for a file
  // to be created, its folder must take it.
  void Check() override;
  void WriteBlock(const PrinterBlock& block) override;
  void Close() override;
  std::string Name() const override { return path_; }
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return descriptor_ >= 0; }

 private:
  // Opens the printer, or throws PrinterFailure.
  void Open();
  [[noreturn]] void Fail(int systemError) const;
  // Cuts a regular file back to `size`, what it held before a failed block.
  void CutBack(off_t size) const;
  // Waits for a device or pipe to take more; throws ListingStopped.
  void WaitUntilWritable() const;
  std::string path_;
  bool createFile_;
  int descriptor_ = -1;
};

}  // namespace luntar::printer
