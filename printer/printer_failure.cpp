#include "printer/printer_failure.h"

#include <utility>

namespace luntar::printer {

std::string_view RuntimeErrorName(int errorNumber) {
  using namespace printer_errors;
  switch (errorNumber) {
    case FileNotFound: return "file not found";
    case PathNotFound: return "path not found";
    case AccessDenied: return "access denied";
    case DiskWriteError: return "disk write error";
    default: return "device write fault";
  }
}

PrinterFailure::PrinterFailure(int number, std::string failedPath, std::string why, int system)
    : std::runtime_error("Runtime error " + std::to_string(number)),
      errorNumber(number),
      path(std::move(failedPath)),
      reason(std::move(why)),
      systemError(system) {}

std::string RuntimeErrorReport(const PrinterFailure& failure) {
  return "Runtime error " + std::to_string(failure.errorNumber) + "\nluntar: printer " +
         failure.path + ": " + failure.reason + "\n";
}

}  // namespace luntar::printer
