#include "process/out_of_memory.h"

#include <sys/uio.h>
#include <unistd.h>

#include <array>

namespace luntar::process {

void ReportOutOfMemory(std::string_view program) {
  constexpr std::string_view Reason = ": out of memory\n";
  std::array<iovec, 2> pieces{{
      {const_cast<char*>(program.data()), program.size()},
      {const_cast<char*>(Reason.data()), Reason.size()},
  }};
  // If even this fails there is no one left to tell.
  (void)!::writev(STDERR_FILENO, pieces.data(), static_cast<int>(pieces.size()));
}

}  // namespace luntar::process
