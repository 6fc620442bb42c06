#pragma once
// A file written in full or not at all: the bytes go to a temporary file
// beside it, which takes the file's place only when Commit succeeds, so that
// a failure never leaves half a document where the old one was. A device or
// a pipe cannot be replaced; it is written as it is.

#include <string>
#include <string_view>

namespace luntar::printer {

class ReplacingFile {
 public:
  // Opens the temporary file (or the device). A failure is kept in Error().
  explicit ReplacingFile(std::string path);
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
  int Error() const { return error_; }  // the system's error number, 0 for none
  // The path the error concerns, for the run-time error number: the file,
  // or the temporary one beside it.
  const std::string& ErrorPath() const { return errorPath_; }

 private:
  bool Flush();
  bool Fail(int systemError, const std::string& where);
  std::string path_;
  std::string temporaryPath_;  // empty when writing a device straight
  std::string errorPath_;
  std::string buffer_;
  int descriptor_ = -1;
  bool ownsDescriptor_ = true;
  int error_ = 0;
  bool committed_ = false;
};

}  // namespace luntar::printer
