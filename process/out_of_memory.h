#pragma once
// How both programs end when memory runs out (std::bad_alloc reaches their
// main function): one line on standard error and status 1, like any other
// failure that loses the work, instead of the C++ run-time's abort.

#include <string_view>

namespace luntar::process {

inline constexpr int OutOfMemoryStatus = 1;

// Writes "PROGRAM: out of memory" and a line break to standard error,
// without allocating: there may be no memory left for it.
void ReportOutOfMemory(std::string_view program);

}  // namespace luntar::process
