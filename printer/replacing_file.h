#pragma once
// A file written by a listing, as a user who names it expects it written:
//
// - A symbolic link is followed, and it is its target that gets the listing,
//   in the target's folder; the link stays a link.
// - A regular file is written to a temporary file beside it, which takes its
//   place only when Commit succeeds, so that a failure leaves the old file
//   whole. The new file keeps the old one's mode, owner and group.
// - A regular file that the user may not write is refused, and left alone.
// - A regular file with more than one name (hard links), one whose owner or
//   group the new file could not keep, and one in a folder the user may not
//   write are written in place, as cp does, so that every name sees the new
//   listing: a failure then leaves it cut short.
// - Anything that is not a regular file (a device, a pipe, /dev/stdout and
//   the other names of an open descriptor) is written directly, never renamed
//   over. A pipe that nobody reads is refused at once instead of waited on.
// - A file that is not there is made, mode 0666 less the umask.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace luntar::printer {

enum class FileUse {
  Any,
  NotATerminal,  // refuse a terminal: the bytes (a PDF) would act on it instead of showing
};

// Why the file could not be written: the system's error number (for the
// run-time error number) and the words to show the user.
struct FileError {
  int systemError = 0;  // 0: no error
  std::string reason;
  explicit operator bool() const { return systemError != 0; }
};

// Whether a listing could be written to `path` now, by the rules above,
// without creating, truncating or replacing anything.
FileError CheckWritable(const std::string& path, FileUse use = FileUse::Any);

// Whether `path`, links followed, is a terminal.
bool NamesATerminal(const std::string& path);

class ReplacingFile {
 public:
  // Opens the temporary file (or the file itself, or the device) by the rules
  // above. A failure is kept in Error().
  explicit ReplacingFile(std::string path, FileUse use = FileUse::Any);
  // Writes straight to a descriptor that is already open, such as standard
  // output, named `name` in messages; Commit flushes it but leaves it open.
  ReplacingFile(int descriptor, std::string name);
  // Removes the temporary file unless Commit succeeded.
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False, with Error() set, when the bytes could not all be written.
  bool Write(std::string_view bytes);
  // Puts the file in its place; false, with Error() set, when that failed.
  bool Commit();

  const std::string& Path() const { return path_; }
  // What is written to: for another process to write the file (Write is then
  // not used), which Commit then puts in its place. -1 after a failed open.
  int Descriptor() const { return descriptor_; }
  int Error() const { return error_.systemError; }  // the system's error number, 0 for none
  const std::string& Reason() const { return error_.reason; }
  // The path the error concerns, for the run-time error number: the file,
  // or the temporary one beside it.
  const std::string& ErrorPath() const { return errorPath_; }

 private:
  bool Flush();
  bool Fail(int systemError, const std::string& where);
  bool Fail(FileError error, const std::string& where);
  std::string path_;
  std::string target_;         // where the listing goes, links followed
  std::string temporaryPath_;  // empty when writing the file itself
  std::string errorPath_;
  std::string buffer_;
  int descriptor_ = -1;
  bool ownsDescriptor_ = true;
  FileError error_;
  bool committed_ = false;
};

// Installs handlers that remove the temporary file of a ReplacingFile not yet
// committed when a signal ends the process (SIGTERM, SIGHUP, SIGINT, a fault
// on an alternate stack, ...), then let the signal end it as it would have.
// Signals that are ignored stay ignored. Install before anything else that
// chains to the handlers it finds (the terminal's restore).
void RemoveTemporaryFileOnSignals();

}  // namespace luntar::printer
