#include "screen/printer_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

namespace luntar::screen {

namespace {

std::string SystemReason(int systemError) {
  return std::generic_category().message(systemError);
}

// The folder that holds `path`, or empty when the path names no folder.
std::string FolderOf(std::string_view path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool IsFolder(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

PrinterFailure::PrinterFailure(int number, std::string failedPath, std::string why)
    : std::runtime_error("Runtime error " + std::to_string(number)),
      errorNumber(number),
      path(std::move(failedPath)),
      reason(std::move(why)) {}

int RuntimeErrorNumber(int systemError, std::string_view path) {
  using namespace printer_errors;
  switch (systemError) {
    case ENOENT: {
      // With the file created on open, ENOENT can only mean a missing folder.
      const std::string folder = FolderOf(path);
      return folder.empty() || IsFolder(folder) ? FileNotFound : PathNotFound;
    }
    case ENOTDIR:
      return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:  // a folder cannot be written, as on the old systems
      return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return DiskWriteError;
    default:
      return DeviceWriteFault;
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

void FilePrinter::WriteLine(std::string_view bytes) {
  if (descriptor_ < 0) Fail(openError_);
  // One buffer, so that a line reaches the device in one write where it can.
  std::string line;
  line.reserve(bytes.size() + PrinterLineEnd.size());
  line.append(bytes).append(PrinterLineEnd);
  std::string_view rest = line;
  while (!rest.empty()) {
    const ssize_t written = ::write(descriptor_, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    // A device that takes nothing and reports no error would loop for ever.
    if (written == 0) Fail(EIO);
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::unique_ptr<FilePrinter> OpenPrinterFromEnvironment() {
  const char* named = std::getenv(PrinterVariable);
  if (named != nullptr && *named != '\0') return std::make_unique<FilePrinter>(named, true);
  // The port is a device: it must exist, never be created as a file.
  return std::make_unique<FilePrinter>(std::string(DefaultPrinterDevice), false);
}

void MemoryPrinter::WriteLine(std::string_view bytes) {
  if (failAfter_ && lines_ >= *failAfter_) {
    throw PrinterFailure(failNumber_, "memory", "the write was made to fail");
  }
  bytes_.append(bytes).append(PrinterLineEnd);
  ++lines_;
}

std::string RuntimeErrorReport(const PrinterFailure& failure) {
  return "Runtime error " + std::to_string(failure.errorNumber) + "\nluntar: printer " +
         failure.path + ": " + failure.reason + "\n";
}

}  // namespace luntar::screen
