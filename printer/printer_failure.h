#pragma once
// How printing fails: the one error that every printer throws (the port, the
// page printers, the print helper's), with the error number of the old
// run-time convention, and the report the programs end with.

#include <stdexcept>
#include <string>

namespace luntar::printer {

// The run-time error numbers of a failed printer write.
namespace printer_errors {
inline constexpr int FileNotFound = 2;
inline constexpr int PathNotFound = 3;
inline constexpr int AccessDenied = 5;
inline constexpr int DiskWriteError = 101;
inline constexpr int DeviceWriteFault = 160;
}  // namespace printer_errors

// A write that failed, or a printer that could not be opened (reported at
// the first write); nothing is retried.
struct PrinterFailure : std::runtime_error {
  PrinterFailure(int errorNumber, std::string path, std::string reason);
  int errorNumber;     // one of printer_errors
  std::string path;    // the device or file
  std::string reason;  // the system's words for it
};

// The report of the run-time environment for a failed printer write: the
// line "Runtime error N", then a line naming the printer and the reason.
std::string RuntimeErrorReport(const PrinterFailure& failure);

}  // namespace luntar::printer
