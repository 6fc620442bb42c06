#pragma once
// How printing fails: the one error that every printer throws (the port, the
// page printers, the print helper's), with the error number of the old
// run-time convention; the print command shows it, and goes on.

#include <stdexcept>
#include <string>
#include <string_view>

namespace luntar::printer {

// The run-time error numbers of a failed printer write.
namespace printer_errors {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int DiskWriteError = 101;
inline constexpr int DeviceWriteFault = 160;
}  // namespace printer_errors

// "path not found" for PathNotFound, and so on; "device write fault" for
// any number that is none of them.
std::string_view RuntimeErrorName(int errorNumber);

// A write that failed, or a printer that could not be opened or checked;
// nothing is retried.
struct PrinterFailure : std::runtime_error {
  PrinterFailure(int errorNumber, std::string path, std::string reason, int systemError = 0);
  int errorNumber;     // one of printer_errors
  std::string path;    // the device or file, or the destination as the user named it
  std::string reason;  // the system's words for it, or CUPS's
  int systemError;     // the system's error number where one is known (EPIPE: the reader went)
};

// The report of the run-time environment for a failed printer write: the
// line "Runtime error N", then a line naming the printer and the reason.
// For a failure that escapes the print command, which shows its own.
std::string RuntimeErrorReport(const PrinterFailure& failure);

}  // namespace luntar::printer
