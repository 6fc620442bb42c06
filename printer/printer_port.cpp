#include "printer/printer_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace luntar::printer {

namespace {

std::string SystemReason(int systemError) { return std::generic_category().message(systemError); }

// The folder that holds `path`, or empty when the path names no folder.
std::string FolderOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

// Where `path` leads when its last part is a symbolic link, as open() follows
// it: the link's target, and so on down a chain of links. A relative target
// counts from the folder of the link.
std::string FollowLinks(std::string path) {
  constexpr int MostLinks = 40;  // as the kernel's own limit, against loops
  for (int link = 0; link < MostLinks; ++link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) break;  // not a link (or nothing there): this is where it leads
    target.resize(static_cast<std::size_t>(length));
    if (target.front() != '/') {
      const std::string folder = FolderOf(path);
      if (!folder.empty()) target = (folder == "/" ? folder : folder + "/") + target;
    }
    path = std::move(target);
  }
  return path;
}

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
      const std::string folder = FolderOf(FollowLinks(std::string(path)));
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

FilePrinter::FilePrinter(std::string path, bool createFile) : path_(std::move(path)) {
  // Opened without blocking, so that a pipe nobody reads fails here instead
  // of holding up the start; the writes then block as usual.
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK;
  if (createFile) flags |= O_CREAT;
  constexpr mode_t FileMode = 0644;
  do {
    descriptor_ = ::open(path_.c_str(), flags, FileMode);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) {
    openError_ = errno;
    return;
  }
  const int status = ::fcntl(descriptor_, F_GETFL);
  if (status < 0 || ::fcntl(descriptor_, F_SETFL, status & ~O_NONBLOCK) < 0) {
    openError_ = errno;
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

FilePrinter::~FilePrinter() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

void FilePrinter::Fail(int systemError) const {
  throw PrinterFailure(RuntimeErrorNumber(systemError, path_), path_, SystemReason(systemError));
}

void FilePrinter::WriteBlock(const PrinterBlock& block) {
  if (descriptor_ < 0) Fail(openError_);
  const std::optional<off_t> sizeBefore = RegularFileSize(descriptor_);
  std::string_view rest = block.Bytes();
  while (!rest.empty()) {
    const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    // A device that takes nothing and reports no error would loop for ever.
    if (written <= 0) {
      const int systemError = written < 0 ? errno : EIO;
      if (sizeBefore) CutBack(*sizeBefore);
      Fail(systemError);
    }
    rest.remove_prefix(static_cast<std::size_t>(written));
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
