#include "printer/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace luntar::printer {

namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr mode_t NewFileMode = 0666;  // less the umask, as any new file
constexpr std::string_view TemporarySuffix = ".XXXXXX";

// Hidden beside the file: ".NAME.XXXXXX" in the same folder, so that the
// rename stays on one file system.
std::string TemporaryNameFor(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + std::string(TemporarySuffix);
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string path) : path_(std::move(path)) {
  buffer_.reserve(BufferSize);
  struct stat status {};
  if (::stat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) {
      Fail(EISDIR, path_);
      return;
    }
    descriptor_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor_ < 0) Fail(errno, path_);
    return;
  }
  temporaryPath_ = TemporaryNameFor(path_);
  descriptor_ = ::mkostemp(temporaryPath_.data(), O_CLOEXEC);
  if (descriptor_ < 0) {
    const int why = errno;
    temporaryPath_.clear();
    Fail(why, path_);
    return;
  }
  if (::fchmod(descriptor_, NewFileMode & ~CurrentUmask()) != 0) Fail(errno, temporaryPath_);
}

ReplacingFile::ReplacingFile(int descriptor, std::string name)
    : path_(std::move(name)), descriptor_(descriptor), ownsDescriptor_(false) {
  buffer_.reserve(BufferSize);
}

ReplacingFile::~ReplacingFile() {
  if (descriptor_ >= 0 && ownsDescriptor_) ::close(descriptor_);
  if (!committed_ && !temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
}

bool ReplacingFile::Fail(int systemError, const std::string& where) {
  if (error_ == 0) {
    error_ = systemError;
    errorPath_ = where;
  }
  return false;
}

bool ReplacingFile::Flush() {
  std::string_view rest = buffer_;
  while (!rest.empty()) {
    const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(errno, path_);
    }
    if (written == 0) return Fail(EIO, path_);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  buffer_.clear();
  return true;
}

bool ReplacingFile::Write(std::string_view bytes) {
  if (error_ != 0) return false;
  if (buffer_.size() + bytes.size() > BufferSize && !Flush()) return false;
  if (bytes.size() >= BufferSize) {
    buffer_.assign(bytes);
    return Flush();
  }
  buffer_.append(bytes);
  return true;
}

bool ReplacingFile::Commit() {
  if (error_ != 0 || !Flush()) return false;
  // On the disk before it takes the old file's place, so that even a crash
  // leaves one whole document there or the other.
  if (!temporaryPath_.empty() && ::fsync(descriptor_) != 0) return Fail(errno, path_);
  if (!ownsDescriptor_) {
    committed_ = true;
    return true;
  }
  const int descriptor = std::exchange(descriptor_, -1);
  if (::close(descriptor) != 0) return Fail(errno, path_);
  if (!temporaryPath_.empty() && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
    return Fail(errno, path_);
  }
  committed_ = true;
  return true;
}

}  // namespace luntar::printer
