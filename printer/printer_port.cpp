#include "printer/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "printer/link_paths.h"

namespace luntar::printer {

namespace {

std::string SystemReason(int systemError) { return std::generic_category().message(systemError); }

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The size of the regular file open on `descriptor`; nothing for a device or
// a pipe, whose bytes once taken cannot be taken back.
std::optional<off_t> RegularFileSize(int descriptor) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status.st_size;
}

}  // namespace

PrinterBlock& PrinterBlock::AddLine(std::string_view bytes) {
  bytes_.append(bytes).append(PrinterLineEnd);
  ++lines_;
  return *this;
}

PrinterBlock& PrinterBlock::AddEmptyLines(std::size_t count) {
  for (std::size_t line = 0; line < count; ++line) AddLine({});
  return *this;
}

void Printer::WriteLine(std::string_view bytes) { WriteBlock(PrinterBlock().AddLine(bytes)); }

int RuntimeErrorNumber(int systemError, std::string_view path) {
  using namespace printer_errors;
  switch (systemError) {
    case ENOENT: {
      // A missing file in a folder that is there, or a missing folder on the
      // way, through a symbolic link or not. (With the file created on open,
      // only a missing folder is left.)
      const std::string folder = FolderOf(FollowLinks(std::string(path)).path);
      return folder.empty() || IsFolder(folder) ? FileNotFound : PathNotFound;
    }
    case ENOTDIR: return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:  // a folder cannot be written, as on the old systems
      return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskWriteError;
    default: return DeviceWriteFault;
  }
}

FilePrinter::FilePrinter(std::string path, bool createFile)
    : path_(std::move(path)), createFile_(createFile) {}

void FilePrinter::Open() {
  // Opened without blocking, so that a pipe nobody reads fails here instead
  // of holding up the listing. A device or pipe stays so: a write that it
  // does not take waits in poll, where a stop can end it.
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (createFile_) flags |= O_CREAT;
  constexpr mode_t FileMode = 0644;
  do {
    descriptor_ = ::open(path_.c_str(), flags, FileMode);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) Fail(errno);
  if (RegularFileSize(descriptor_)) {
    const int status = ::fcntl(descriptor_, F_GETFL);
    if (status < 0 || ::fcntl(descriptor_, F_SETFL, status & ~O_NONBLOCK) < 0) {
      const int why = errno;
      Close();
      Fail(why);
    }
  }
}

void FilePrinter::Check() {
  if (descriptor_ >= 0) return;
  int descriptor = -1;
  do {
    descriptor = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor >= 0) {
    ::close(descriptor);
    return;
  }
  if (errno != ENOENT || !createFile_) Fail(errno);
  // Not there yet: the first write makes it, in a folder that must take it.
  const std::string folder = FolderOf(FollowLinks(path_).path);
  const std::string where = folder.empty() ? "." : folder;
  if (::faccessat(AT_FDCWD, where.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
    Fail(errno);
  }
}

void FilePrinter::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

FilePrinter::~FilePrinter() { Close(); }

void FilePrinter::Fail(int systemError) const {
  std::string reason = SystemReason(systemError);
  struct stat status {};
  if (systemError == ENXIO && ::stat(path_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode)) {
    reason = "no program is reading from the pipe";
  }
  throw PrinterFailure(RuntimeErrorNumber(systemError, path_), path_, std::move(reason),
                       systemError);
}

void FilePrinter::WriteBlock(const PrinterBlock& block) {
  if (descriptor_ < 0) Open();
  const std::optional<off_t> sizeBefore = RegularFileSize(descriptor_);
  std::string_view rest = block.Bytes();
  while (!rest.empty()) {
    const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      WaitUntilWritable();
      continue;
    }
    // A device that takes nothing and reports no error would loop for ever.
    if (written <= 0) {
      const int systemError = written < 0 ? errno : EIO;
      if (sizeBefore) CutBack(*sizeBefore);
      Fail(systemError);
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

void FilePrinter::WaitUntilWritable() const {
  constexpr int AskEveryMilliseconds = 100;
  for (;;) {
    pollfd ready{descriptor_, POLLOUT, 0};
    const int got = ::poll(&ready, 1, AskEveryMilliseconds);
    if (got > 0 || (got < 0 && errno != EINTR)) return;  // the write that follows says what came
    if (StopRequested()) throw ListingStopped();
  }
}

void FilePrinter::CutBack(off_t size) const {
  // Only what this block added: the file may have been cut meanwhile, and
  // truncating "back" would then fill it with zeros. If the cut fails, the
  // write's own error is still the one to report.
  const std::optional<off_t> now = RegularFileSize(descriptor_);
  if (!now || *now <= size) return;
  while (::ftruncate(descriptor_, size) != 0 && errno == EINTR) {
  }
}

}  // namespace luntar::printer
