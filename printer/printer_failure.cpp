/*
 * Puts only the number into the exception's message and keeps path and reason as fields, which
 * RuntimeErrorReport joins to it in a report of two lines.
 */
#include "printer/printer_failure.h"

#include <utility>

namespace luntar::printer {

PrinterFailure::PrinterFailure(int number, std::string failedPath, std::string why)
    : std::runtime_error("Runtime error " + std::to_string(number)),
      errorNumber(number),
      path(std::move(failedPath)),
      reason(std::move(why)) {}

std::string RuntimeErrorReport(const PrinterFailure& failure) {
  return "Runtime error " + std::to_string(failure.errorNumber) + "\nluntar: printer " +
         failure.path + ": " + failure.reason + "\n";
}

}  // namespace luntar::printer
