#pragma once
// The printer: a byte stream opened when the program starts. It is written a
// block of lines at a time, each block checked as it is written; a failure
// ends the program with the error number of the old run-time convention, so
// the port throws rather than returns.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "printer/printer_failure.h"

namespace luntar::printer {

// The first parallel port, the default printer when it exists (printer_choice.h).
inline constexpr std::string_view DefaultPrinterDevice = "/dev/lp0";
inline constexpr const char* PrinterVariable = "LUNTAR_PRINTER";

// Printer lines end with carriage return and line feed.
inline constexpr std::string_view PrinterLineEnd = "\r\n";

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
  // Writes the block with one write (continued only where the device takes
  // it in parts). Throws PrinterFailure when it cannot all be written, or the
  // printer could not be opened; a file is first cut back to where it ended
  // before the block, so that it never ends in a cut line and the next
  // listing starts on a line of its own.
  virtual void WriteBlock(const PrinterBlock& block) = 0;
  // A block of one line.
  void WriteLine(std::string_view bytes);
};

// Maps a system error number to the run-time error number. `path` is needed
// to tell a missing file (2) from a missing folder on its way (3), whether the
// path names the folder or leads there through a symbolic link.
int RuntimeErrorNumber(int systemError, std::string_view path);

// A printer on a file descriptor: a device, or a file that is appended to.
class FilePrinter final : public Printer {
 public:
  // Opens `path` for writing at its end. With `createFile` a missing file is
  // created (mode 0644); a device is opened as it is. A failed open does not
  // throw: it is remembered and reported by the first write.
  FilePrinter(std::string path, bool createFile);
  ~FilePrinter() override;
  FilePrinter(const FilePrinter&) = delete;
  FilePrinter& operator=(const FilePrinter&) = delete;

  void WriteBlock(const PrinterBlock& block) override;
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return descriptor_ >= 0; }

 private:
  [[noreturn]] void Fail(int systemError) const;
  // Cuts a regular file back to `size`, what it held before a failed block.
  void CutBack(off_t size) const;
  std::string path_;
  int descriptor_ = -1;
  int openError_ = 0;
};

}  // namespace luntar::printer
